#pragma once
// Test helpers: small plans and the journal records that agree with them.

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "model/plan.h"
#include "records/entry.h"
#include "sync/shared_snapshot.h"

namespace planner::testing {

// A default plan with one task for each title, in order.
inline Plan plan_with_tasks(std::initializer_list<const char*> titles) {
  Plan plan;
  for (const char* title : titles) (void)plan.add_task(title, std::nullopt, std::nullopt, false);
  return plan;
}

// The snapshot of such a plan.
inline SyncSnapshot snapshot_of_titles(std::initializer_list<const char*> titles) {
  return snapshot_of_plan(plan_with_tasks(titles));
}

// A record that agrees with the server on `plan` at `revision`, with nothing pending.
inline Entry agreed_at(std::uint64_t revision, const Plan& plan) {
  Entry entry;
  entry.base = RemoteState{revision, snapshot_of_plan(plan)};
  return entry;
}

}  // namespace planner::testing
