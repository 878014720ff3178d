#pragma once
// The one way the views change the current view.

#include "model/view.h"
#include "workspace/app/workspace_app.h"

namespace planner::workspace {

// Switches to `view` unless it is the current one or its feature is hidden (then nothing
// changes, silently). A switch clears the task selection and closes the Archived tasks
// section of the old view.
void set_view(WorkspaceApp& app, View view);

}  // namespace planner::workspace
