#pragma once
// The central view's ways into the name dialog: a project's name and description, a new
// subproject, a new board column. Each bases the dialog on the confirmed plan and replaces
// any dialog that was open.

#include "model/board_column.h"
#include "model/habit.h"
#include "model/project.h"
#include "model/record_id.h"
#include "workspace/app/workspace_app.h"

namespace planner::workspace {

void open_project_name_dialog(WorkspaceApp& app, const Project& project);
void open_subproject_name_dialog(WorkspaceApp& app, RecordId parent);
// A new top-level project, with empty texts.
void open_new_project_dialog(WorkspaceApp& app);
void open_new_column_dialog(WorkspaceApp& app);
void open_column_rename_dialog(WorkspaceApp& app, const CustomBoardColumn& column);
void open_new_habit_dialog(WorkspaceApp& app);
void open_habit_rename_dialog(WorkspaceApp& app, const Habit& habit);

}  // namespace planner::workspace
