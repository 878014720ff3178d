#pragma once
// The bodies, cards and menus that the central view and the task lists place but other
// views supply. Each is declared here until its view exists; its empty definition waits in
// view_bodies_pending.cpp, so that the view shows its header above an empty body. A view
// that brings one moves the declaration into its own header (included here) and deletes
// the empty definition.

#include <vector>

#include "model/task.h"
#include "workspace/board/board_view.h"
#include "workspace/calendar_time/calendar_view.h"
#include "workspace/central/body_containers.h"
#include "workspace/focus/focus_view.h"
#include "workspace/habits/habits_view.h"
#include "workspace/native/gui_context.h"
#include "workspace/planning/view_tasks.h"
#include "workspace/sidebar/search_field.h"
#include "workspace/widgets/ui.h"
#include "workspace/workspace_app.h"

namespace planner::workspace {

// Upcoming: the day strip, the day list of `tasks`' day groups and the drag preview.
void show_upcoming_body(WorkspaceApp& app, GuiContext& context, Ui& ui, const UpcomingViewTasks& tasks);
// Matrix: the four quadrants inside the view's scroll area.
void show_matrix_view(WorkspaceApp& app, GuiContext& context, Ui& ui, const std::vector<Task>& tasks);
// Timeline: the navigation row above the scroll area, and the body inside it.
void show_timeline_navigation(WorkspaceApp& app, Ui& ui, const TimelineLayout& layout);
void show_timeline_body(WorkspaceApp& app, GuiContext& context, Ui& ui, const TimelineLayout& layout,
                        const std::vector<Task>& tasks);
// Settings: the whole page inside the view's scroll area.
void show_settings_page(WorkspaceApp& app, GuiContext& context, Ui& ui);
// The synchronisation conflict banner's contents.
void show_conflict_banner(WorkspaceApp& app, Ui& ui);
// The contents of the Today list's day plan card.
void show_day_plan_card(WorkspaceApp& app, GuiContext& context, Ui& ui);
// The actions on one task, in the row's "Task actions" menu and its context menu.
void task_context_actions(WorkspaceApp& app, Ui& ui, const Task& task);

}  // namespace planner::workspace
