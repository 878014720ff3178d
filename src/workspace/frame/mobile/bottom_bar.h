#pragma once
// The narrow layout's bottom bar: Menu, the two pinned views and Add task, four equal buttons.

#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

class Ui;
struct WorkspaceApp;

// The bar's region (disabled, as a row, unless `interactive`).
void show_mobile_bottom_bar(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool interactive);

// The width of each of the four buttons in a bar with this much room: 4 points apart.
float mobile_bar_button_width(float available);

}  // namespace planner::workspace
