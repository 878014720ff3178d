#pragma once
// The bodies, cards and menus that the central view and the task lists place but other
// views supply, gathered from the views' own headers.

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
#include "workspace/settings/settings_page.h"
#include "workspace/sidebar/search_field.h"
#include "workspace/sync_settings/conflict_banner.h"
#include "workspace/task_actions/task_actions.h"
#include "workspace/timeline/timeline_view.h"
#include "workspace/upcoming/upcoming_view.h"
#include "workspace/widgets/ui.h"
#include "workspace/workspace_app.h"

namespace planner::workspace {}  // namespace planner::workspace
