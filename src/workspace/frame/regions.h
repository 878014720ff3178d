#pragma once
// Every region and dialog body the window's frame draws, in one place. Each is supplied by
// the view, pane or shared component that owns it and declared in its own header, included
// here.
//
// A region is drawn in its panel's own scope, which the frame disables while `interactive`
// is false (a dialog, the menu sheet or the load failure holds the window); the flag is
// handed on so that a region can tell it, too.

#include <optional>

#include "base/date.h"
#include "workspace/app/workspace_app.h"
#include "workspace/central/central_view.h"
#include "workspace/components/focus_timer_tick.h"
#include "workspace/components/new_task_editor.h"
#include "workspace/components/planner_entry.h"
#include "workspace/components/quick_add.h"
#include "workspace/details/details_pane.h"
#include "workspace/frame/mobile/bottom_bar.h"
#include "workspace/frame/mobile/mobile_menu.h"
#include "workspace/habits/habit_statistics_card.h"
#include "workspace/native/geometry.h"
#include "workspace/native/gui_context.h"
#include "workspace/planner/planner_view.h"
#include "workspace/sidebar/sidebar.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// The quick-add row inside the quick-add strip's card (the region is as wide as the card):
// show_quick_add, quick_add.h.
// The Planner view in its region, `narrow` below 960 points: show_planner_panel,
// planner_view.h.

}  // namespace planner::workspace
