/*
 * Draws the dialog that creates, edits or renames projects, habits and board columns, and applies
 * its contents to a plan. The variant in `dialog.kind` selects the title, the fields and the
 * change. show_name_dialog edits the draft texts in place and reports through the answer, with no
 * access to change the app; apply_name_dialog later writes the draft to the plan it is given.
 * renamed_record and record_texts together find the stored texts that the banner shows once the
 * plan has moved on from the dialog's base.
 */
#include "workspace/components/name_dialog.h"

#include "base/text.h"
#include "model/language.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/dialog_modal.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/text/text_field.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kDialogWidth = 320;
constexpr float kDescriptionWidth = 290;
constexpr int kDescriptionRows = 3;
constexpr float kGap = 8;

// Joins one lambda per dialog kind into a single visitor. The visits below have no catch-all, so a
// kind added to the variant fails to compile until each of them handles it.
template <typename... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

// Only projects have a description, so this decides on the second field and on what the banner
// shows.
bool edits_project(const NameDialog& dialog) {
  return std::holds_alternative<NameDialog::NewProject>(dialog.kind) ||
         std::holds_alternative<NameDialog::EditProject>(dialog.kind);
}

// For habits and columns the new id is dropped: success is plain Applied, and only running out of
// ids is told apart.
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

// True exactly where renamed_record gives none; a new kind has to keep the two in step.
bool name_dialog_creates(const NameDialog& dialog) {
  return std::visit(Overloaded{
                        [](const NameDialog::NewProject&) { return true; },
                        [](const NameDialog::EditProject&) { return false; },
                        [](const NameDialog::Habit& h) { return !h.rename; },
                        [](const NameDialog::BoardColumn& c) { return !c.rename; },
                    },
                    dialog.kind);
}

// Habits and columns use one kind for both creating and renaming, so their id counts only when
// `rename` is set.
std::optional<NamedRecord> renamed_record(const NameDialog& dialog) {
  using Record = SentName::Record;
  if (const auto* edit = std::get_if<NameDialog::EditProject>(&dialog.kind))
    return NamedRecord{Record::Project, edit->project};
  if (const auto* habit = std::get_if<NameDialog::Habit>(&dialog.kind); habit && habit->rename)
    return NamedRecord{Record::Habit, habit->habit};
  if (const auto* column = std::get_if<NameDialog::BoardColumn>(&dialog.kind); column && column->rename)
    return NamedRecord{Record::BoardColumn, column->column};
  return std::nullopt;
}

// A record that is missing leaves the switch and ends at the final nullopt. Habits and columns
// give an empty description.
std::optional<NameTexts> record_texts(const Plan& plan, SentName::Record record, RecordId id) {
  switch (record) {
    case SentName::Record::Project:
      if (const Project* project = plan.find_project(id)) return NameTexts{project->name, project->description};
      break;
    case SentName::Record::Habit:
      for (const Habit& habit : plan.habits)
        if (habit.id == id) return NameTexts{habit.name, {}};
      break;
    case SentName::Record::BoardColumn:
      for (const CustomBoardColumn& column : plan.board_columns)
        if (column.id == id) return NameTexts{column.name, {}};
      break;
  }
  return std::nullopt;
}

std::optional<NameTexts> stored_name_texts(const Plan& plan, const NameDialog& dialog) {
  const std::optional<NamedRecord> renamed = renamed_record(dialog);
  return renamed ? record_texts(plan, renamed->record, renamed->id) : std::nullopt;
}

NameDialogOutcome apply_name_dialog(const NameDialog& dialog, Plan& plan) {
  // Moved from in the lambdas below, which is fine because the visit runs just one of them.
  std::string name = trim_unicode(dialog.name);
  // An edit writes a text only where it differs from the one it started from.
  const auto write = [&](std::string& stored, std::string typed, const std::string NameTexts::*from) {
    // With origin "Home" and "Home" still typed, a name changed elsewhere to "House" stays
    // "House"; typing "Flat" replaces it. Without an origin the typed text is written in any case.
    if (!dialog.origin || typed != (*dialog.origin).*from) stored = std::move(typed);
  };
  return std::visit(Overloaded{
                        [&](const NameDialog::NewProject& p) {
                          auto added = p.subproject ? plan.add_subproject(std::move(name), p.parent)
                                                    : plan.add_project(std::move(name));
                          // Has to return before the next line: with nothing added, `back()` would
                          // be another project, or none at all.
                          if (!added.ok()) return NameDialogOutcome{NameDialogOutcome::Kind::OutOfIds, 0};
                          // Relies on both add calls putting the new project last.
                          plan.projects.back().description = trim_unicode(dialog.description);
                          return NameDialogOutcome{NameDialogOutcome::Kind::ProjectCreated, added.value()};
                        },
                        [&](const NameDialog::EditProject& edit) {
                          // The project may have been deleted while the dialog was open; the edit
                          // then changes nothing.
                          if (Project* project = plan.find_project(edit.project)) {
                            write(project->name, std::move(name), &NameTexts::name);
                            write(project->description, trim_unicode(dialog.description), &NameTexts::description);
                          }
                          return NameDialogOutcome{};
                        },
                        [&](const NameDialog::Habit& h) {
                          if (!h.rename) return from_id(plan.add_habit(std::move(name)));
                          if (Habit* habit = plan.find_habit(h.habit))
                            write(habit->name, std::move(name), &NameTexts::name);
                          return NameDialogOutcome{};
                        },
                        [&](const NameDialog::BoardColumn& c) {
                          if (!c.rename) return from_id(plan.add_board_column(std::move(name)));
                          for (CustomBoardColumn& column : plan.board_columns)
                            if (column.id == c.column) write(column.name, std::move(name), &NameTexts::name);
                          return NameDialogOutcome{};
                        },
                    },
                    dialog.kind);
}

std::vector<std::string> name_dialog_banner(const WorkspaceApp& app, const NameDialog& dialog) {
  if (dialog.base == confirmed_marker(app)) return {};
  std::vector<std::string> lines{
      bilingual("План изменился. Черновик сохранён.", "Plan changed. Your draft is still open.")};
  // Finds nothing for a new record or a deleted one, and the banner then keeps its first line
  // alone.
  if (const auto saved = stored_name_texts(app.model, dialog)) {
    // A project named "Home" with the description "Repairs" gives "Saved: Home Repairs".
    const std::string value = edits_project(dialog) ? saved->name + " " + saved->description : saved->name;
    lines.push_back(std::string(bilingual("Сохранено: ", "Saved: ")) + value);
  }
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
  // Asked for only while no widget has the focus. Without the check, each frame would pull it back
  // from the description field. The id must be that of the field drawn next.
  if (!widget_has_keyboard_focus(ui.state())) request_keyboard_focus(ui.state(), text_field_id(kNameFieldName));
  // The draft keeps the text as typed; trimming waits for apply_name_dialog, so a space typed
  // between two words is not lost.
  text_field(ui, kNameFieldName, dialog.name, {.hint = bilingual("Название", "Name")});
  if (edits_project(dialog)) {
    add_space(ui, kGap);
    text_label(ui, bilingual("Описание проекта", "Project description"), body, palette.text);
    text_field(ui, "entity-description", dialog.description, {.width = kDescriptionWidth, .rows = kDescriptionRows});
  }
  add_space(ui, kGap);
  name_dialog_buttons(ui, dialog.name, answer);
}

}  // namespace planner::workspace
