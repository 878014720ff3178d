#pragma once
// The central panel's contents: the synchronisation conflict banner, the Search view's
// search box, the header of the current view and the view's body in the container it needs.

#include "workspace/app/workspace_app.h"
#include "workspace/native/gui_context.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// The conflict banner row and the current view, inside the central panel (which the frame
// draws disabled while `interactive` is false).
void show_central_view(WorkspaceApp& app, GuiContext& context, Ui& ui, bool interactive);

// The banner's row: nothing in the Settings view, without a confirmed snapshot or while the
// synchronisation status reports no conflict.
void conflict_banner_row(WorkspaceApp& app, Ui& ui);

// The frame of the search box (the Search view's, and the expanded sidebar's): the third
// background, a 1-point border, radius 6, margins 8 and 4, around the search field.
void search_box_frame(WorkspaceApp& app, GuiContext& context, Ui& ui);

// Whether the Search view draws its own search box: the sidebar's is not shown (collapsed,
// or a window narrower than 760).
bool central_search_box(const WorkspaceApp& app, float screen_width);

}  // namespace planner::workspace
