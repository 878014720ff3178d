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
#include "workspace/day_schedule/day_plan_card.h"
#include "workspace/focus/focus_view.h"
#include "workspace/habits/habits_view.h"
#include "workspace/matrix/matrix_view.h"
#include "workspace/native/gui_context.h"
#include "workspace/planning/view_tasks.h"
#include "workspace/sidebar/search_field.h"
#include "workspace/task_actions/task_actions.h"
#include "workspace/timeline/timeline_view.h"
#include "workspace/upcoming/upcoming_view.h"
#include "workspace/widgets/ui.h"
#include "workspace/workspace_app.h"

namespace planner::workspace {

// Settings: the whole page inside the view's scroll area.
void show_settings_page(WorkspaceApp& app, GuiContext& context, Ui& ui);
// The synchronisation conflict banner's contents.
void show_conflict_banner(WorkspaceApp& app, Ui& ui);

}  // namespace planner::workspace
