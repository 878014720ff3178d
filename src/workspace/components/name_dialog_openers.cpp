/*
 * Builds the starting draft for each way into the name dialog and passes it to open_name_dialog.
 * Drafts for new records start with empty texts, those for edits and renames with the record's
 * current ones.
 */
#include "workspace/components/name_dialog_openers.h"

#include <utility>

#include "workspace/components/name_dialog_saves.h"

namespace planner::workspace {

void open_project_name_dialog(WorkspaceApp& app, const Project& project) {
  open_name_dialog(app, NameDialog{NameDialog::EditProject{project.id}, project.name, project.description});
}

void open_subproject_name_dialog(WorkspaceApp& app, RecordId parent) {
  open_name_dialog(app, NameDialog{NameDialog::NewProject{true, parent}, {}, {}});
}

void open_new_project_dialog(WorkspaceApp& app) { open_name_dialog(app, NameDialog{NameDialog::NewProject{}, {}, {}}); }

void open_new_column_dialog(WorkspaceApp& app) { open_name_dialog(app, NameDialog{NameDialog::BoardColumn{}, {}, {}}); }

void open_column_rename_dialog(WorkspaceApp& app, const CustomBoardColumn& column) {
  // The `true` marks a rename; without it apply_name_dialog would ignore the id and add a new
  // column.
  open_name_dialog(app, NameDialog{NameDialog::BoardColumn{true, column.id}, column.name, {}});
}

void open_new_habit_dialog(WorkspaceApp& app) { open_name_dialog(app, NameDialog{NameDialog::Habit{}, {}, {}}); }

void open_habit_rename_dialog(WorkspaceApp& app, const Habit& habit) {
  open_name_dialog(app, NameDialog{NameDialog::Habit{true, habit.id}, habit.name, {}});
}

}  // namespace planner::workspace
