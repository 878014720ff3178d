// The empty bodies of the views that do not exist yet (see view_bodies.h).

#include "workspace/central/view_bodies.h"

namespace planner::workspace {

void show_upcoming_body(WorkspaceApp&, GuiContext&, Ui&, const UpcomingViewTasks&) {}
void show_board_body(WorkspaceApp&, GuiContext&, Ui&, const std::vector<BoardColumnEntry>&, const BoardLayout&,
                     const std::vector<Task>&) {}
void show_board_drag_preview(WorkspaceApp&, Ui&, const std::vector<Task>&) {}
void show_habit_navigation(WorkspaceApp&, Ui&, const HabitsLayout&) {}
void show_habit_grid_header(WorkspaceApp&, Ui&, const HabitsLayout&) {}
void show_habit_rows(WorkspaceApp&, GuiContext&, Ui&, const HabitsLayout&) {}
void show_focus_view(WorkspaceApp&, GuiContext&, Ui&, float) {}
void show_settings_page(WorkspaceApp&, GuiContext&, Ui&) {}
void show_conflict_banner(WorkspaceApp&, Ui&) {}
void show_day_plan_card(WorkspaceApp&, GuiContext&, Ui&) {}

}  // namespace planner::workspace
