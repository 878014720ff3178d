#pragma once
// The selected habit's statistics: its name with "Hide statistics", the current and longest
// streak, the total check-ins and this month's rate, and the week and year rates. Drawn
// inside the card the frame (side panel) or the central view (above the grid) provides.

#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// Draws nothing unless `selected_habit` names an existing habit.
void show_habit_statistics(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool interactive);

}  // namespace planner::workspace
