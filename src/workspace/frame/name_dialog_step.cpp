// The name dialog's turn in the frame: Enter in its name field or Save confirms, Cancel,
// its close button or Escape closes it; a backdrop click does nothing.

#include "base/text.h"
#include "workspace/app/set_view.h"
#include "workspace/components/name_dialog.h"
#include "workspace/components/name_dialog_saves.h"
#include "workspace/components/plan_edit.h"
#include "workspace/frame/dialog_steps.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/layers/dialog_modal.h"
#include "workspace/widgets/text/text_field.h"

namespace planner::workspace {

namespace {

// Applies and submits the confirmed dialog; true when it closes. A save without a definite
// answer is remembered, so that its late fate can close the dialog.
bool confirm(WorkspaceApp& app, NameDialog& dialog) {
  base_dialog_on_shown_version(app, dialog);
  NameDialogOutcome outcome;
  std::optional<SentName> sent;
  const std::optional<SubmitOutcome> edited = apply_edit(
      app,
      [&](PlanEdit& edit) {
        Plan& plan = edit.write();
        outcome = apply_name_dialog(dialog, plan);
        if (outcome.kind == NameDialogOutcome::Kind::OutOfIds) return EditResult::OutOfIds;
        sent = sent_name(dialog, outcome, plan);
        return EditResult::Changed;
      },
      based_on(dialog.base));
  if (!edited || outcome.kind == NameDialogOutcome::Kind::OutOfIds) return false;
  const SubmitOutcome& submitted = *edited;
  if (submitted.unsettled() && sent)
    dialog.unsettled = UnsettledSave<NameTexts, SentName>{{dialog.name, dialog.description}, std::move(*sent)};
  if (submitted.kind != SubmitOutcome::Kind::Saved) return false;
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
  // The plan the banner showed this frame: a save in a later frame is made over it.
  const std::optional<Marker> shown = name_dialog_banner_marker(app, dialog);
  if (answer.confirmed && !trim_unicode(dialog.name).empty() && confirm(app, dialog)) return;
  dialog.banner_marker = shown;
  app.name_dialog = std::move(dialog);
}

}  // namespace planner::workspace
