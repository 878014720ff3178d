// The two confirmations' turns in the frame: Confirm changes and submits the plan and
// closes the dialog once saved; Cancel, the close button or Escape closes it unchanged; a
// backdrop click does nothing. A save without a definite answer is remembered, so that its
// late fate can close the dialog.

#include "workspace/app/draft_base.h"
#include "workspace/components/confirmation_saves.h"
#include "workspace/components/plan_edit.h"
#include "workspace/dialogs/confirmations.h"
#include "workspace/frame/dialog_steps.h"
#include "workspace/widgets/layers/dialog_modal.h"

namespace planner::workspace {

namespace {

bool saved(const SubmitOutcome& outcome) { return outcome.kind == SubmitOutcome::Kind::Saved; }

// The backup becomes the visible plan but for this device's interface scale and language,
// with the plan before it as the undo snapshot; once saved the focus timer starts afresh
// from the backup's settings.
bool restore(WorkspaceApp& app, const Plan& backup) {
  base_restore_on_shown_version(app);
  Plan restored = backup;
  restored.interface_scale = app.model.interface_scale;
  restored.language = app.model.language;
  const SubmitOutcome submitted = *apply_edit(
      app,
      [&](PlanEdit& edit) {
        edit.write() = restored;
        return EditResult::Changed;
      },
      based_on(app.restore_save.base.marker));
  if (submitted.unsettled())
    app.restore_save.unsettled = UnsettledSave<std::monostate, RestoredPlan>{{}, {std::move(restored)}};
  if (!saved(submitted)) return false;
  restart_focus_timer_after_restore(app, app.model.timer);
  return true;
}

bool purge(WorkspaceApp& app, RecordId task) {
  base_purge_on_shown_version(app);
  EditOptions options = based_on(app.purge_save.base.marker);
  // A permanent deletion cannot be undone.
  options.undo = EditUndo::Drop;
  const SubmitOutcome submitted = *apply_edit(
      app,
      [&](PlanEdit& edit) {
        edit.write().purge_task(task);
        return EditResult::Changed;
      },
      options);
  if (submitted.unsettled()) app.purge_save.unsettled = UnsettledSave<std::monostate, PurgedTask>{{}, {task}};
  return saved(submitted);
}

}  // namespace

void run_purge_confirmation(WorkspaceApp& app, GuiContext& context) {
  if (!app.purge_candidate) return;
  DialogAnswer answer;
  const PlanChangedBanner banner = purge_banner(app);
  // The plan the banner shows this frame: a confirm in a later frame is made over it.
  const std::optional<Marker> shown = banner_plan_marker(app.purge_save.base.marker, confirmed_marker(app));
  const ModalResponse modal = show_modal(context, app.ui, themed_modal(app.ui, "confirm-purge"),
                                         [&](Ui& ui) { confirm_delete_from_trash(ui, banner, answer); });
  if (answer.confirmed) {
    if (purge(app, *app.purge_candidate)) app.purge_candidate.reset();
  } else if (answer.cancelled || modal_closes(ModalKind::PurgeConfirmation, modal.signals())) {
    app.purge_candidate.reset();
  }
  app.purge_save.base.banner_marker = shown;
}

void run_restore_confirmation(WorkspaceApp& app, GuiContext& context) {
  if (!app.restore_candidate) return;
  DialogAnswer answer;
  const PlanChangedBanner banner = restore_banner(app);
  const std::optional<Marker> shown = banner_plan_marker(app.restore_save.base.marker, confirmed_marker(app));
  const ModalResponse modal = show_modal(context, app.ui, themed_modal(app.ui, "confirm-restore"), [&](Ui& ui) {
    show_restore_data(ui, *app.restore_candidate, banner, answer);
  });
  if (answer.confirmed) {
    if (restore(app, *app.restore_candidate)) app.restore_candidate.reset();
  } else if (answer.cancelled || modal_closes(ModalKind::RestoreConfirmation, modal.signals())) {
    app.restore_candidate.reset();
  }
  app.restore_save.base.banner_marker = shown;
}

}  // namespace planner::workspace
