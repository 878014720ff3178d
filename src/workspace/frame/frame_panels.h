#pragma once
// The window's panels for this frame, each with its region's content.

#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"
#include "workspace/planning/frame_layout.h"

namespace planner::workspace {

// The layout the application state chooses in a window of `window` points.
FrameLayout app_frame_layout(const WorkspaceApp& app, Vec2 window);

// Draws the panels of `layout` (bottom bar, sidebar, Planner or details pane, habit panel,
// quick-add strip and central panel) with their fills and margins; every region is disabled
// unless `interactive`.
void show_frame_panels(WorkspaceEdits& edits, GuiContext& context, const FrameLayout& layout, bool interactive);

}  // namespace planner::workspace
