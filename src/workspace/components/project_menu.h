#pragma once
// The small menu that acts on one project: edit its name and description, add a subproject
// under it, or delete it while it is empty. It serves the Project view's header, the
// subproject rows under a project and the sidebar's project rows.

#include "model/plan.h"
#include "model/record_id.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"

namespace planner::workspace {

class Ui;

// No project has it as parent and no task belongs to it, whatever the task's state
// (completed, archived, trashed, events and repeat templates included).
bool project_is_empty(const Plan& plan, RecordId project);

// Deletes the project from the visible plan with an undo snapshot and submits it. When its
// own view is open, the view moves to its parent's view, or to Today for a top-level project.
void delete_empty_project(WorkspaceApp& app, RecordId project);

// "Edit project", "+ Subproject" and "Delete empty project" one under the other, for a
// project of the visible plan (nothing for one that is gone). Every action closes the menu.
void show_project_editor(WorkspaceEdits& edits, Ui& ui, RecordId project);

}  // namespace planner::workspace
