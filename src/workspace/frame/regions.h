#pragma once
// Every region and dialog body the window's frame draws, in one place. Each is supplied by
// the view that owns it, declared in that view's own header (included here); until a view
// exists its region is an empty definition in regions_pending.cpp, and the frame draws the
// region empty at its size and fill.
//
// A region is drawn in its panel's own scope, which the frame disables while `interactive`
// is false (a dialog, the menu sheet or the load failure holds the window); the flag is
// handed on so that a region can tell it, too.

#include <optional>

#include "base/date.h"
#include "workspace/central/central_view.h"
#include "workspace/details/details_pane.h"
#include "workspace/focus/focus_timer_tick.h"
#include "workspace/frame/new_task_editor.h"
#include "workspace/habits/habit_statistics_card.h"
#include "workspace/mobile/bottom_bar.h"
#include "workspace/mobile/mobile_menu.h"
#include "workspace/native/geometry.h"
#include "workspace/native/gui_context.h"
#include "workspace/quick_add/quick_add.h"
#include "workspace/sidebar/sidebar.h"
#include "workspace/widgets/ui.h"
#include "workspace/workspace_app.h"

namespace planner::workspace {

// The quick-add row inside the top bar's card (the region is as wide as the card):
// show_quick_add, quick_add.h.
// The Planner view in the central region; `narrow` picks its one-column form.
void show_planner_panel(WorkspaceApp& app, GuiContext& context, Ui& ui, bool interactive, bool narrow);

// Opens the Planner's quick entry for the day unless one is open there.
void open_planner_entry(WorkspaceApp& app, Date day);
// Whether a planner quick entry is open for the day (the bottom bar gives way to it in a
// low window).
bool planner_entry_open(const WorkspaceApp& app, Date day);

}  // namespace planner::workspace
