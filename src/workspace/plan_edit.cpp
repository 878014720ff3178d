/*
 * Applies changes to a copy of the plan and puts the copy in place only when the change reports
 * success. apply_edit runs the change on a PlanEdit, swaps the plans, updates the undo state and
 * the notice, then submits the edit against a base marker. A refused or empty change leaves the
 * plan, the undo state and the submission untouched.
 */
#include "workspace/plan_edit.h"

#include <chrono>
#include <utility>

#include "model/ids_exhausted.h"
#include "workspace/undo.h"

namespace planner::workspace {

// The first call copies the shown plan and later calls return that same copy, so a change that
// never writes costs no copy.
Plan& PlanEdit::write() {
  if (!copy_) copy_ = shown_;
  return *copy_;
}

EditOptions based_on(std::optional<Marker> base) {
  EditOptions options;
  // Marks the base as chosen by the caller, so that even an empty one is used instead of the app's
  // confirmed marker.
  options.own_base = true;
  options.base = base;
  return options;
}

EditOptions device_setting() {
  EditOptions options;
  options.undo = EditUndo::Keep;
  return options;
}

// Returns nothing when there was no change to submit. Running out of ids is tested first, and a
// copy already written to is then dropped.
std::optional<SubmitOutcome> apply_edit(WorkspaceApp& app, const PlanChange& change, const EditOptions& options) {
  PlanEdit edit(app.model, app.today);
  const EditResult result = change(edit);
  std::optional<Plan> changed = edit.take();
  if (result == EditResult::OutOfIds) {
    if (options.notice_when_refused) app.notice = ids_exhausted_text();
    return SubmitOutcome::refused(ids_exhausted_text());
  }
  if (result == EditResult::Unchanged || !changed) return std::nullopt;

  // The plan before the change moves into the undo snapshot: the change's copy is the only one.
  Plan before = std::exchange(app.model, std::move(*changed));
  switch (options.undo) {
    case EditUndo::Snapshot:
      set_undo_snapshot(app, std::move(before));
      break;
    case EditUndo::Keep:
      break;
    case EditUndo::Drop:
      app.undo.reset();
      app.undo_fresh = false;
      break;
  }
  if (options.notice) {
    app.notice = options.notice;
    app.notice_since = Clock::now();
  }
  const std::optional<Marker> base = options.own_base ? options.base : confirmed_marker(app);
  return submit_desktop_edit(app, base, options.source);
}

TaskSubmission save_task_with_undo(WorkspaceApp& app, Task task, std::optional<Marker> base) {
  std::optional<SentTask> sent;
  // Read before the task is moved away. A task saved under its own id gives false in SentTask
  // below; one saved under another id gives true.
  const RecordId edited = task.id;
  const std::optional<SubmitOutcome> submitted = apply_edit(
      app,
      [&](PlanEdit& edit) {
        Plan& plan = edit.write();
        const auto saved = plan.save_task(std::move(task), edit.today());
        if (!saved.ok()) return EditResult::OutOfIds;
        sent = SentTask{*plan.find_task(saved.value()), saved.value() != edited};
        return EditResult::Changed;
      },
      [&] {
        EditOptions options = based_on(base);
        // The refusal reaches the caller in the returned outcome, so no notice is set as well.
        options.notice_when_refused = false;
        return options;
      }());
  return {submitted.value_or(SubmitOutcome::saved()), std::move(sent)};
}

void set_appearance_choice(WorkspaceApp& app, Appearance appearance, Accent accent) {
  (void)apply_edit(
      app,
      [&](PlanEdit& edit) {
        // Compared before write(), so choosing the current look again neither copies the plan nor
        // submits an edit.
        if (edit.plan().appearance == appearance && edit.plan().accent == accent) return EditResult::Unchanged;
        Plan& plan = edit.write();
        plan.appearance = appearance;
        plan.accent = accent;
        return EditResult::Changed;
      },
      device_setting());
}

}  // namespace planner::workspace
