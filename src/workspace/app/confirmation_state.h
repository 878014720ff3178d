#pragma once
// How the permanent deletion's and the restore's saves stand against the confirmed plan:
// the base each confirmation was opened on, and a save of it still without an answer.

#include <optional>
#include <variant>

#include "model/plan.h"
#include "model/record_id.h"
#include "workspace/app/draft_base.h"
#include "workspace/app/unsettled_save.h"

namespace planner::workspace {

// A permanent deletion as it went to the owner: stored once the plan lacks the task.
struct PurgedTask {
  RecordId task = 0;

  bool operator==(const PurgedTask&) const = default;
};
bool plan_holds(const Plan& plan, const PurgedTask& purged);

// A restore as it went to the owner: stored once the plan is the restored one.
struct RestoredPlan {
  Plan plan;

  bool operator==(const RestoredPlan&) const = default;
};
bool plan_holds(const Plan& plan, const RestoredPlan& restored);

// A confirmation's save: its base (the version is what it replaces: the trashed task, or
// the whole plan a restore overwrites), and the save sent without a definite answer yet.
// A confirmation holds nothing typed, so the form side of that save is empty.
template <typename Version, typename Record>
struct ConfirmationSave {
  FormBase<Version> base;
  std::optional<UnsettledSave<std::monostate, Record>> unsettled;

  bool operator==(const ConfirmationSave&) const = default;
};

using PurgeSave = ConfirmationSave<Task, PurgedTask>;
using RestoreSave = ConfirmationSave<Plan, RestoredPlan>;

}  // namespace planner::workspace
