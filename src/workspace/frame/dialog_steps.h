#pragma once
// The frame's dialogs, in the order it runs them after the panels and the status area: the
// task editor, the name dialog, the permanent deletion, the restore and the task search.
// A dialog is open while its slot of the application state is filled; a later one is
// drawn above an earlier one.

#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

// Whether any dialog slot is filled (the task search included).
bool any_dialog_open(const WorkspaceApp& app);

void run_task_editor(WorkspaceApp& app, WorkspaceEdits& edits, GuiContext& context);
void run_name_dialog(WorkspaceApp& app, GuiContext& context);
void run_purge_confirmation(WorkspaceApp& app, GuiContext& context);
void run_restore_confirmation(WorkspaceApp& app, GuiContext& context);
void run_task_search(WorkspaceApp& app, GuiContext& context);

}  // namespace planner::workspace
