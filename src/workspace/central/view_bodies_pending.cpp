// The empty bodies of the views that do not exist yet (see view_bodies.h).

#include "workspace/central/view_bodies.h"

namespace planner::workspace {

void show_upcoming_body(WorkspaceApp&, GuiContext&, Ui&, const UpcomingViewTasks&) {}
void show_day_plan_card(WorkspaceApp&, GuiContext&, Ui&) {}

}  // namespace planner::workspace
