#pragma once
// The second half of a frame, once the workspace results are taken in: the current view
// kept valid, the date, the focus timer, shortcuts and zoom keys, the panels by the
// window's width, the menu sheet, the notice, the status area, the dialogs, and last the
// plan's interface settings.

#include "workspace/app/workspace_app.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

// Whether the window is free for interaction: the workspace opened, the menu sheet closed
// and no dialog open. Otherwise every region draws disabled and no shortcut acts.
bool window_interactive(const WorkspaceApp& app);

void run_frame(WorkspaceApp& app, GuiContext& context);

}  // namespace planner::workspace
