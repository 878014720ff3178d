// The name dialog's turn in the frame: Enter in its name field or Save confirms, Cancel,
// its close button or Escape closes it; a backdrop click does nothing.

#include "base/text.h"
#include "model/ids_exhausted.h"
#include "workspace/dialogs/name_dialog.h"
#include "workspace/edit_submission.h"
#include "workspace/frame/dialog_steps.h"
#include "workspace/planning/set_view.h"
#include "workspace/undo.h"
#include "workspace/widgets/dialog_modal.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/text_field.h"

namespace planner::workspace {

namespace {

// Applies and submits the confirmed dialog; true when it closes.
bool confirm(WorkspaceApp& app, const NameDialog& dialog) {
  Plan before = copy_visible_model(app);
  const NameDialogOutcome outcome = apply_name_dialog(dialog, app.model);
  if (outcome.kind == NameDialogOutcome::Kind::OutOfIds) {
    app.notice = ids_exhausted_text();
    return false;
  }
  set_undo_snapshot(app, std::move(before));
  if (submit_desktop_edit(app, name_dialog_base(app, dialog)).kind != SubmitOutcome::Kind::Saved) return false;
  release_keyboard_focus();
  if (outcome.kind == NameDialogOutcome::Kind::ProjectCreated) set_view(app, View::project_view(outcome.project));
  return true;
}

}  // namespace

void run_name_dialog(WorkspaceApp& app, GuiContext& context) {
  if (!app.name_dialog) return;
  NameDialog dialog = std::move(*app.name_dialog);
  app.name_dialog.reset();

  DialogAnswer answer;
  if (focused_text_field() == text_field_id(kNameFieldName) &&
      context.input().consume_key(Key::Enter, Modifiers::none()))
    answer.confirmed = true;
  const ModalResponse modal = show_modal(context, app.ui, themed_modal(app.ui, "entity-editor"),
                                         [&](Ui& ui) { show_name_dialog(ui, dialog, app, answer); });
  if (answer.cancelled || modal_closes(ModalKind::NameDialog, modal.signals())) {
    release_keyboard_focus();
    return;
  }
  if (answer.confirmed && !trim_unicode(dialog.name).empty() && confirm(app, dialog)) return;
  app.name_dialog = std::move(dialog);
}

}  // namespace planner::workspace
