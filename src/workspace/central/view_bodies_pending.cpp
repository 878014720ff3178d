// The empty bodies of the views that do not exist yet (see view_bodies.h).

#include "workspace/central/view_bodies.h"

namespace planner::workspace {

void show_upcoming_body(WorkspaceApp&, GuiContext&, Ui&, const UpcomingViewTasks&) {}
void show_matrix_view(WorkspaceApp&, GuiContext&, Ui&, const std::vector<Task>&) {}
void show_timeline_navigation(WorkspaceApp&, Ui&, const TimelineLayout&) {}
void show_timeline_body(WorkspaceApp&, GuiContext&, Ui&, const TimelineLayout&, const std::vector<Task>&) {}
void show_settings_page(WorkspaceApp&, GuiContext&, Ui&) {}
void show_conflict_banner(WorkspaceApp&, Ui&) {}
void show_day_plan_card(WorkspaceApp&, GuiContext&, Ui&) {}
void task_context_actions(WorkspaceApp&, Ui&, const Task&) {}

}  // namespace planner::workspace
