/*
 * Keeps three fields of the open dialog in step with the plan: `base` is the marker its save is
 * based on, `base_version` the record's stored texts, and `origin` the texts its changes count
 * from. Opening sets all three, and the follow and banner paths pass `base` and `base_version` on
 * to be updated. sent_name describes what a save sends, plan_holds compares a plan with that
 * description, and settle_name_dialog uses it to close the dialog or turn it into a rename.
 */
#include "workspace/components/name_dialog_saves.h"

#include <utility>

#include "workspace/app/draft_base.h"
#include "workspace/app/set_view.h"

namespace planner::workspace {

namespace {

std::optional<NameTexts> stored_texts(const Plan& plan, const SentName& sent) {
  return record_texts(plan, sent.record, sent.id);
}

// The record a creating dialog adds: the kind, and where `applied` holds the new one.
std::optional<NamedRecord> created_record(const NameDialog& dialog, const NameDialogOutcome& outcome,
                                          const Plan& applied) {
  using Record = SentName::Record;
  // A new project's id comes from `outcome`, while a habit or column is taken from the end of its
  // list, so `applied` must be the plan right after the record was appended.
  if (std::holds_alternative<NameDialog::NewProject>(dialog.kind)) return NamedRecord{Record::Project, outcome.project};
  if (std::holds_alternative<NameDialog::Habit>(dialog.kind) && !applied.habits.empty())
    return NamedRecord{Record::Habit, applied.habits.back().id};
  if (std::holds_alternative<NameDialog::BoardColumn>(dialog.kind) && !applied.board_columns.empty())
    return NamedRecord{Record::BoardColumn, applied.board_columns.back().id};
  return std::nullopt;
}

// The rename dialog of the record a save created.
NameDialog::Kind rename_kind(const SentName& sent) {
  switch (sent.record) {
    case SentName::Record::Habit:
      return NameDialog::Habit{true, sent.id};
    case SentName::Record::BoardColumn:
      return NameDialog::BoardColumn{true, sent.id};
    case SentName::Record::Project:
      break;
  }
  return NameDialog::EditProject{sent.id};
}

}  // namespace

void open_name_dialog(WorkspaceApp& app, NameDialog dialog) {
  dialog.base = confirmed_marker(app);
  dialog.base_version = stored_name_texts(app.model, dialog);
  dialog.origin = dialog.base_version;
  // Moved in last, once the three fields are set; the assignment also discards a dialog already
  // open together with its unsettled save.
  app.name_dialog = std::move(dialog);
}

std::optional<SentName> sent_name(const NameDialog& dialog, const NameDialogOutcome& outcome, const Plan& applied) {
  if (outcome.kind == NameDialogOutcome::Kind::OutOfIds) return std::nullopt;
  const std::optional<NamedRecord> renamed = renamed_record(dialog);
  const std::optional<NamedRecord> named = renamed ? renamed : created_record(dialog, outcome, applied);
  if (!named) return std::nullopt;
  // Read back from the plan, not from the dialog's fields, so plan_holds later compares stored
  // texts with stored texts.
  auto texts = record_texts(applied, named->record, named->id);
  if (!texts) return std::nullopt;
  return SentName{named->record, named->id, std::move(*texts), !renamed};
}

// When stored_texts finds no texts, the empty optional is unequal to the sent ones, so the plan
// counts as not holding the save.
bool plan_holds(const Plan& plan, const SentName& sent) { return stored_texts(plan, sent) == sent.texts; }

void follow_confirmed_name_dialog(WorkspaceApp& app) {
  if (!app.name_dialog || !app.link) return;
  NameDialog& dialog = *app.name_dialog;
  follow_when_unchanged(dialog.base, dialog.base_version, confirmed_marker(app),
                        stored_name_texts(confirmed_plan(app), dialog));
}

void base_dialog_on_shown_version(WorkspaceApp& app, NameDialog& dialog) {
  if (!app.link) return;
  base_on_shown(dialog.base, dialog.base_version, dialog.banner_marker, confirmed_marker(app),
                stored_name_texts(confirmed_plan(app), dialog));
}

std::optional<Marker> name_dialog_banner_marker(const WorkspaceApp& app, const NameDialog& dialog) {
  return banner_plan_marker(dialog.base, confirmed_marker(app));
}

std::optional<SaveFate> settle_name_dialog(WorkspaceApp& app, const SaveVerdict& verdict) {
  if (!app.name_dialog) return std::nullopt;
  NameDialog& dialog = *app.name_dialog;
  auto settled = take_settled(dialog.unsettled, verdict);
  if (!settled) return std::nullopt;
  const SaveFate fate = settled->fate;
  const UnsettledSave<NameTexts, SentName>& sent = settled->save;
  // Leaves the kind, the typed texts and the base as they are, so the dialog can be saved again.
  if (fate == SaveFate::NotStored) return fate;
  // `form` is what the fields held when the save was sent; a difference means the user has typed
  // since.
  if (NameTexts{dialog.name, dialog.description} == sent.form) {
    // `dialog` refers into the optional and must not be used after this reset; the view switch
    // takes its id from `sent`.
    app.name_dialog.reset();
    if (sent.record.created && sent.record.record == SentName::Record::Project)
      set_view(app, View::project_view(sent.record.id));
    return fate;
  }
  // The texts typed since are a rename of the record the save stored.
  const StoredPlan& holding = *verdict.stored_plan();
  // Without the new kind the next save would create a second record. If "Home" was sent for a new
  // project and the field now reads "Home 2", the dialog becomes EditProject on the new id with
  // "Home" as its origin.
  if (sent.record.created) dialog.kind = rename_kind(sent.record);
  dialog.origin = sent.record.texts;
  dialog.base_version = stored_texts(holding.value, sent.record);
  dialog.base = holding.marker;
  return fate;
}

}  // namespace planner::workspace
