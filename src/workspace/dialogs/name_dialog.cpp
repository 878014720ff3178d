/*
 * Runs one dialog for several jobs, told apart by the variant in dialog.kind: creating or editing
 * a project, and adding or renaming a habit or a board column. Drawing changes only the typed
 * texts and the answer; apply_name_dialog is the separate step that writes the trimmed texts into
 * a plan and reports the outcome. For edits and renames the marker in editor_base is compared with
 * the confirmed one, and a difference puts a banner above the fields, with the stored value if the
 * record still exists.
 */
#include "workspace/dialogs/name_dialog.h"

#include "base/text.h"
#include "model/language.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/dialog_modal.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/text_field.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kDialogWidth = 320;
constexpr float kDescriptionWidth = 290;
constexpr int kDescriptionRows = 3;
constexpr float kGap = 8;

// Merges several lambdas into one visitor, whose overload is picked by the alternative the variant
// holds. An alternative added to NameDialog::Kind without a matching lambda stops the visits below
// from compiling, so no case can be forgotten silently.
template <typename... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

// The stored value a rename or edit would overwrite, when the plan still has the record.
std::optional<std::string> saved_value(const Plan& plan, const NameDialog& dialog) {
  // The lambdas spell out their return type because std::visit needs the same one from all of
  // them, and nullopt and a string would deduce differently.
  return std::visit(Overloaded{
                        [](const NameDialog::NewProject&) -> std::optional<std::string> { return std::nullopt; },
                        [&](const NameDialog::EditProject& edit) -> std::optional<std::string> {
                          const Project* project = plan.find_project(edit.project);
                          if (!project) return std::nullopt;
                          // Both editable texts go into one line: the name Home with the
                          // description Repairs gives "Home Repairs".
                          return project->name + " " + project->description;
                        },
                        [&](const NameDialog::Habit& habit) -> std::optional<std::string> {
                          if (!habit.rename) return std::nullopt;
                          for (const Habit& stored : plan.habits)
                            if (stored.id == habit.habit) return stored.name;
                          return std::nullopt;
                        },
                        [&](const NameDialog::BoardColumn& column) -> std::optional<std::string> {
                          if (!column.rename) return std::nullopt;
                          for (const CustomBoardColumn& stored : plan.board_columns)
                            if (stored.id == column.column) return stored.name;
                          return std::nullopt;
                        },
                    },
                    dialog.kind);
}

// Decides whether the description field is drawn; habits and columns have a name only.
bool edits_project(const NameDialog& dialog) {
  return std::holds_alternative<NameDialog::NewProject>(dialog.kind) ||
         std::holds_alternative<NameDialog::EditProject>(dialog.kind);
}

// Drops the new record's id: for habits and columns the caller learns only whether the ids had run
// out.
NameDialogOutcome from_id(const Result<RecordId, IdsExhausted>& added) {
  return added.ok() ? NameDialogOutcome{} : NameDialogOutcome{NameDialogOutcome::Kind::OutOfIds, 0};
}

}  // namespace

std::string name_dialog_title(const NameDialog& dialog) {
  return std::visit(
      Overloaded{
          [](const NameDialog::NewProject& p) {
            return p.subproject ? bilingual("Новый подпроект", "New subproject")
                                : bilingual("Новый проект", "New project");
          },
          [](const NameDialog::EditProject&) { return bilingual("Редактировать проект", "Edit project"); },
          [](const NameDialog::Habit& h) {
            return h.rename ? bilingual("Переименовать привычку", "Rename habit")
                            : bilingual("Новая привычка", "New habit");
          },
          [](const NameDialog::BoardColumn& c) {
            return c.rename ? bilingual("Переименовать столбец", "Rename column")
                            : bilingual("Новый столбец", "New column");
          },
      },
      dialog.kind);
}

bool name_dialog_creates(const NameDialog& dialog) {
  return std::visit(Overloaded{
                        [](const NameDialog::NewProject&) { return true; },
                        [](const NameDialog::EditProject&) { return false; },
                        [](const NameDialog::Habit& h) { return !h.rename; },
                        [](const NameDialog::BoardColumn& c) { return !c.rename; },
                    },
                    dialog.kind);
}

// The plan state the draft counts as based on. An edit or rename uses the marker in
// app.editor_base, while a creation takes whatever marker is confirmed at the moment of the call.
// Without a link a creation has no base.
std::optional<Marker> name_dialog_base(const WorkspaceApp& app, const NameDialog& dialog) {
  if (!name_dialog_creates(dialog)) return app.editor_base;
  return app.link ? std::optional<Marker>(app.link->confirmed.marker) : std::nullopt;
}

// The dialog keeps its texts, since the name is trimmed into a copy that the chosen branch moves
// into the plan. An edit or rename whose record is gone changes nothing and returns the same
// default outcome as one that succeeded.
NameDialogOutcome apply_name_dialog(const NameDialog& dialog, Plan& plan) {
  std::string name = trim_unicode(dialog.name);
  return std::visit(Overloaded{
                        [&](const NameDialog::NewProject& p) {
                          auto added = p.subproject ? plan.add_subproject(std::move(name), p.parent)
                                                    : plan.add_project(std::move(name));
                          // Has to come before the description is set: with nothing added, back()
                          // would be an older project and its description would be overwritten.
                          if (!added.ok()) return NameDialogOutcome{NameDialogOutcome::Kind::OutOfIds, 0};
                          // Relies on the add having put the new project at the end of
                          // plan.projects.
                          plan.projects.back().description = trim_unicode(dialog.description);
                          return NameDialogOutcome{NameDialogOutcome::Kind::ProjectCreated, added.value()};
                        },
                        [&](const NameDialog::EditProject& edit) {
                          if (Project* project = plan.find_project(edit.project)) {
                            project->name = std::move(name);
                            project->description = trim_unicode(dialog.description);
                          }
                          return NameDialogOutcome{};
                        },
                        [&](const NameDialog::Habit& h) {
                          if (!h.rename) return from_id(plan.add_habit(std::move(name)));
                          if (Habit* habit = plan.find_habit(h.habit)) habit->name = std::move(name);
                          return NameDialogOutcome{};
                        },
                        [&](const NameDialog::BoardColumn& c) {
                          if (!c.rename) return from_id(plan.add_board_column(std::move(name)));
                          for (CustomBoardColumn& column : plan.board_columns)
                            if (column.id == c.column) column.name = std::move(name);
                          return NameDialogOutcome{};
                        },
                    },
                    dialog.kind);
}

// Gives no lines, the warning alone, or the warning and the saved value. For a creation both sides
// of the comparison are the same confirmed marker, so the result is always empty.
std::vector<std::string> name_dialog_banner(const WorkspaceApp& app, const NameDialog& dialog) {
  const std::optional<Marker> confirmed = app.link ? std::optional<Marker>(app.link->confirmed.marker) : std::nullopt;
  // Both sides are optional, so a missing base and a missing link also count as equal.
  if (name_dialog_base(app, dialog) == confirmed) return {};
  std::vector<std::string> lines{
      bilingual("План изменился. Черновик сохранён.", "Plan changed. Your draft is still open.")};
  // Read from app.model on each call, so the line follows further changes to the plan while the
  // dialog stays open.
  if (const auto saved = saved_value(app.model, dialog))
    lines.push_back(std::string(bilingual("Сохранено: ", "Saved: ")) + *saved);
  return lines;
}

void show_name_dialog(Ui& ui, NameDialog& dialog, const WorkspaceApp& app, DialogAnswer& answer) {
  const Palette palette = read_palette();
  const FontChoice body = ui.style().font(TextStyle::Body);
  ui.set_min_width(kDialogWidth);
  if (dialog_title_row(ui, name_dialog_title(dialog))) answer.cancelled = true;
  for (const std::string& line : name_dialog_banner(app, dialog))
    text_label(ui, line, body, ui.style().visuals.warning_foreground);
  add_space(ui, kGap);
  // Asked only while no widget has the focus: the name field is ready for typing, yet a user who
  // has moved on to the description is not pulled back on the next frame.
  if (!widget_has_keyboard_focus()) request_keyboard_focus(ui.state(), text_field_id(kNameFieldName));
  text_field(ui, kNameFieldName, dialog.name, {.hint = bilingual("Название", "Name")});
  if (edits_project(dialog)) {
    add_space(ui, kGap);
    text_label(ui, bilingual("Описание проекта", "Project description"), body, palette.text);
    text_field(ui, "entity-description", dialog.description, {.width = kDescriptionWidth, .rows = kDescriptionRows});
  }
  add_space(ui, kGap);
  // Comes after the text field so that the buttons see the name as it stands after this frame's
  // typing.
  name_dialog_buttons(ui, dialog.name, answer);
}

}  // namespace planner::workspace
