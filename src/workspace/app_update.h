#pragma once
// One frame of the desktop program. It never waits for the owner: every exchange runs on a
// job thread and the frame only looks at the reply channels.

#include "workspace/app/workspace_app.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

// The whole frame: the workspace results, then the window's frame (frame/app_frame.h).
void app_update(WorkspaceApp& app, GuiContext& context);

// The first half of the frame, in order: the first connection (drawing the connecting
// screen until it exists), the action job's reply, the change events, the read job's reply
// and the next read. False when the frame ended at the connecting screen.
bool update_workspace_results(WorkspaceApp& app, GuiContext& context);

}  // namespace planner::workspace
