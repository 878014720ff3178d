#pragma once
// The window's one search field, bound to the search text, wherever it is drawn (the
// expanded sidebar, or above the Search view), the box around it and the rail's search button.

#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;
struct WorkspaceApp;

// The field's row inside the search box: the search icon, then the field with the hint
// "Search  Ctrl+F". Typing, or the field taking focus, switches to the Search view.
void search_field(WorkspaceEdits& edits, GuiContext& context, Ui& ui);

// The rail's 30-point button (selected in the Search view): switches to Search and asks the
// field, drawn above that view's header on the next frame, to take keyboard focus.
Response collapsed_search_button(WorkspaceEdits& edits, Ui& ui);

// Switches to the Search view and asks the search field to take keyboard focus.
void open_search(WorkspaceApp& app);

// The frame of the search box (the Search view's, and the expanded sidebar's): the third
// background, a 1-point border, radius 6, margins 8 and 4, around the search field.
void search_box_frame(WorkspaceEdits& edits, GuiContext& context, Ui& ui);

// Whether the Search view draws its own search box: the sidebar's is not shown (collapsed,
// or a window narrower than 760).
bool central_search_box(const WorkspaceApp& app, float screen_width);

}  // namespace planner::workspace
