// The two confirmations' turns in the frame: Confirm changes and submits the plan and
// closes the dialog once saved; Cancel, the close button or Escape closes it unchanged; a
// backdrop click does nothing.

#include "workspace/dialogs/confirmations.h"
#include "workspace/edit_submission.h"
#include "workspace/frame/dialog_steps.h"
#include "workspace/undo.h"
#include "workspace/widgets/dialog_modal.h"

namespace planner::workspace {

namespace {

bool saved(const SubmitOutcome& outcome) { return outcome.kind == SubmitOutcome::Kind::Saved; }

// The backup becomes the visible plan but for this device's interface scale and language,
// with the plan before it as the undo snapshot; once saved the focus timer starts afresh
// from the backup's settings.
bool restore(WorkspaceApp& app, const Plan& backup) {
  Plan restored = backup;
  restored.interface_scale = app.model.interface_scale;
  restored.language = app.model.language;
  take_undo_snapshot(app);
  replace_visible_model(app, std::move(restored));
  if (!saved(submit_desktop_edit(app, app.editor_base))) return false;
  app.focus_deadline.reset();
  app.focus_timer.reset(app.model.timer);
  app.timer_task.reset();
  return true;
}

}  // namespace

void run_purge_confirmation(WorkspaceApp& app, GuiContext& context) {
  if (!app.purge_candidate) return;
  DialogAnswer answer;
  const ModalResponse modal = show_modal(context, app.ui, themed_modal(app.ui, "confirm-purge"),
                                         [&](Ui& ui) { confirm_delete_from_trash(ui, answer); });
  if (answer.confirmed) {
    // A permanent deletion cannot be undone.
    app.undo.reset();
    app.undo_fresh = false;
    app.model.purge_task(*app.purge_candidate);
    if (saved(submit_desktop_edit(app, app.editor_base))) app.purge_candidate.reset();
  } else if (answer.cancelled || modal_closes(ModalKind::PurgeConfirmation, modal.signals())) {
    app.purge_candidate.reset();
  }
}

void run_restore_confirmation(WorkspaceApp& app, GuiContext& context) {
  if (!app.restore_candidate) return;
  DialogAnswer answer;
  const ModalResponse modal = show_modal(context, app.ui, themed_modal(app.ui, "confirm-restore"),
                                         [&](Ui& ui) { show_restore_data(ui, *app.restore_candidate, answer); });
  if (answer.confirmed) {
    if (restore(app, *app.restore_candidate)) app.restore_candidate.reset();
  } else if (answer.cancelled || modal_closes(ModalKind::RestoreConfirmation, modal.signals())) {
    app.restore_candidate.reset();
  }
}

}  // namespace planner::workspace
