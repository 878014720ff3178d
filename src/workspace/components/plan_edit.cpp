/*
 * Runs a change against the visible plan and settles what becomes of the copy taken before it.
 * apply_edit hands the change a PlanEdit, whose first write stores one shared copy; by the result
 * that copy is put back, kept for undo or let go. Only a change that wrote and reports Changed
 * reaches submit_desktop_edit. Saving a task and setting the theme are changes sent down this same
 * path.
 */
#include "workspace/components/plan_edit.h"

#include <chrono>
#include <utility>

#include "model/ids_exhausted.h"
#include "workspace/components/undo.h"

namespace planner::workspace {

Plan& PlanEdit::write() {
  // A copy at a later write would hold the half-changed plan. When nothing needs a copy, written_
  // is still set below, because apply_edit reads it.
  if (!written_ && (copies_before_ || confirmed_aside_)) {
    // One copy serves both the undo snapshot and the confirmed one.
    before_ = keep_plan(shown_);
    if (confirmed_aside_) *confirmed_aside_ = before_;
  }
  written_ = true;
  return shown_;
}

EditOptions based_on(std::optional<Marker> base) {
  EditOptions options;
  options.own_base = true;
  options.base = base;
  return options;
}

EditOptions device_setting() {
  EditOptions options;
  options.undo = EditUndo::Keep;
  return options;
}

std::optional<SubmitOutcome> apply_edit(WorkspaceApp& app, const PlanChange& change, const EditOptions& options) {
  const bool snapshot = options.undo == EditUndo::Snapshot;
  // Null without a link, and also when the slot is filled: the confirmed plan is then held apart
  // already, and a copy of the visible plan must not replace it.
  KeptPlan* confirmed_aside = app.link && !app.link->confirmed.aside ? &app.link->confirmed.aside : nullptr;
  PlanEdit edit(app.model, confirmed_aside, app.today, snapshot);
  const EditResult result = change(edit);
  KeptPlan before = edit.take_before();
  if (result != EditResult::Changed || !edit.written()) {
    // A change that wrote and then kept nothing leaves the plan as it was (assigned in
    // place, as the change wrote it), and shown as the confirmed one again when it was.
    if (before && snapshot) {
      app.model = *before;
      // The visible plan is the confirmed one again, so the slot filled by the first write is
      // emptied and the plan is held once.
      if (confirmed_aside) confirmed_aside->reset();
      retire_kept_plan(app.services.start_thread, std::move(before));
    }
    if (result != EditResult::OutOfIds) return std::nullopt;
    if (options.notice_when_refused) app.notice = ids_exhausted_text();
    return SubmitOutcome::refused(ids_exhausted_text());
  }

  // The copy taken at the first write is the only one.
  switch (options.undo) {
    case EditUndo::Snapshot:
      if (before) set_undo_snapshot(app, std::move(before));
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
  // With own_base set, an empty base is submitted as empty and does not fall back to the confirmed
  // marker.
  const std::optional<Marker> base = options.own_base ? options.base : confirmed_marker(app);
  return submit_desktop_edit(app, base, options.source);
}

TaskSubmission save_task_with_undo(WorkspaceApp& app, Task task, std::optional<Marker> base) {
  std::optional<SentTask> sent;
  // Read before the task is moved into save_task.
  const RecordId edited = task.id;
  const std::optional<SubmitOutcome> submitted = apply_edit(
      app,
      [&](PlanEdit& edit) {
        // Writing starts before save_task runs, so that apply_edit has a copy to restore when no
        // identifier is left.
        Plan& plan = edit.write();
        const auto saved = plan.save_task(std::move(task), edit.today());
        if (!saved.ok()) return EditResult::OutOfIds;
        // A new task comes with id 0 and is stored under another, so the flag is true; a task 7
        // stored as 7 gives false.
        sent = SentTask{*plan.find_task(saved.value()), saved.value() != edited};
        return EditResult::Changed;
      },
      [&] {
        EditOptions options = based_on(base);
        options.notice_when_refused = false;
        return options;
      }());
  return {submitted.value_or(SubmitOutcome::saved()), std::move(sent)};
}

void set_appearance_choice(WorkspaceApp& app, Appearance appearance, Accent accent) {
  (void)apply_edit(
      app,
      [&](PlanEdit& edit) {
        if (edit.plan().appearance == appearance && edit.plan().accent == accent) return EditResult::Unchanged;
        Plan& plan = edit.write();
        plan.appearance = appearance;
        plan.accent = accent;
        return EditResult::Changed;
      },
      device_setting());
}

}  // namespace planner::workspace
