#pragma once
// The one way the window changes the plan: a change reads the visible plan, and at its first
// write the plan as it was is copied aside; the change then says what it did. A change that
// changed nothing leaves everything as it was (no undo snapshot, nothing submitted; one that
// never wrote copied nothing); one that changed the plan keeps the copy as the undo snapshot
// and goes to the owner (components/edit_submission.h). The visible plan is changed in place, so what
// a frame still holds of it stays valid.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "base/date.h"
#include "model/interface_settings.h"
#include "model/plan.h"
#include "model/task.h"
#include "protocol/marker.h"
#include "workspace/app/kept_plan.h"
#include "workspace/app/submit_outcome.h"
#include "workspace/app/unsettled_save.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/edit_submission.h"

namespace planner::workspace {

// What a change did.
enum class EditResult : std::uint8_t {
  Unchanged,
  Changed,
  // A plan operation found no identifier left; nothing of the change is kept.
  OutOfIds,
};

// The plan a change is handed: the visible plan to read, and to write once the plan before
// the change is kept aside (at the first write) where something needs it: the undo snapshot,
// or the confirmed snapshot while that is the plan shown. An edit that needs neither copies
// nothing: its change writes only what it keeps.
class PlanEdit {
 public:
  // `confirmed_aside`, when given, is the confirmed snapshot's empty slot: the plan before
  // the first write is kept there.
  PlanEdit(Plan& shown, KeptPlan* confirmed_aside, Date today, bool copies_before)
      : shown_(shown), confirmed_aside_(confirmed_aside), today_(today), copies_before_(copies_before) {}
  PlanEdit(const PlanEdit&) = delete;
  PlanEdit& operator=(const PlanEdit&) = delete;

  const Plan& plan() const { return shown_; }
  // The plan to change.
  Plan& write();
  Date today() const { return today_; }

  bool written() const { return written_; }
  // The plan before the change, once the change wrote and it was kept.
  KeptPlan take_before() { return std::exchange(before_, nullptr); }

 private:
  Plan& shown_;
  KeptPlan* confirmed_aside_;
  Date today_;
  bool copies_before_;
  bool written_ = false;
  KeptPlan before_;
};

using PlanChange = std::function<EditResult(PlanEdit&)>;

// What a change does to the undo snapshot.
enum class EditUndo : std::uint8_t {
  // The plan before the change becomes the snapshot.
  Snapshot,
  // This device's interface settings, which undo never reverts: the snapshot there stays.
  Keep,
  // A change that cannot be taken back: no snapshot is left.
  Drop,
};

struct EditOptions {
  // The marker the save is based on, for an edit that keeps its own (a dialog's or a form's
  // base); otherwise the link's confirmed marker.
  bool own_base = false;
  std::optional<Marker> base;
  EditUndo undo = EditUndo::Snapshot;
  EditSource source = EditSource::User;
  // The notice the change shows once it goes to the owner.
  const char* notice = nullptr;
  // When the change runs out of identifiers, that text becomes the notice; an edit that
  // shows the refusal itself turns this off.
  bool notice_when_refused = true;
};

// EditOptions with the save based on `base`.
EditOptions based_on(std::optional<Marker> base);

// Applies `change` to the visible plan (see the top of this file). None: the change changed
// nothing. Refused with the identifiers-exhausted text when it ran out of identifiers;
// otherwise the submission's outcome.
std::optional<SubmitOutcome> apply_edit(WorkspaceApp& app, const PlanChange& change, const EditOptions& options = {});

// EditOptions of a change of this device's interface settings: no undo snapshot.
EditOptions device_setting();

// Sets one of this device's interface settings and submits it; nothing happens when the
// plan holds `value` already.
template <typename T>
void set_device_setting(WorkspaceApp& app, T Plan::*setting, T value) {
  (void)apply_edit(
      app,
      [&](PlanEdit& edit) {
        if (edit.plan().*setting == value) return EditResult::Unchanged;
        edit.write().*setting = value;
        return EditResult::Changed;
      },
      device_setting());
}

// What save_task_with_undo did: the submission's outcome and, unless it was refused, the
// task as it went to the owner.
struct TaskSubmission {
  SubmitOutcome outcome;
  std::optional<SentTask> sent;
};

// Stores an edited or new task (Plan::save_task on today) with an undo snapshot of the plan
// before it, and submits. Refused with the identifiers-exhausted text when the plan has no
// identifier left; the plan and the undo snapshot are then untouched.
TaskSubmission save_task_with_undo(WorkspaceApp& app, Task task, std::optional<Marker> base);

// Stores a colour theme choice without an undo snapshot and submits it; nothing happens
// when both values are the plan's already.
void set_appearance_choice(WorkspaceApp& app, Appearance appearance, Accent accent);

}  // namespace planner::workspace
