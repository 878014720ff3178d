#pragma once
// The focus timer's step of every frame, before any panel is drawn.

#include "workspace/app/workspace_app.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

// Settles owed focus sessions; then, while a phase runs, sets the seconds left (rounded up)
// from the frame's monotonic time, and at the deadline counts a focus phase for the timer's
// task (when it still exists), moves to the next phase and keeps running only with
// auto-start. Asks for a repaint within 200 ms while running.
void focus_timer_tick(WorkspaceApp& app, GuiContext& context);

}  // namespace planner::workspace
