#pragma once
// The Habits view's body: the period buttons, the day header, and one row per habit with a
// mark cell per day, then "+  Add habit".

#include "workspace/app/workspace_app.h"
#include "workspace/components/body_containers.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// "Previous days", and while the window ends before today "Today" and "Next days", from the
// right edge leftwards.
void show_habit_navigation(HabitsState& habits, Date today, Ui& ui, const HabitsLayout& layout);
// The empty name cell, then each day's number and short weekday.
void habit_grid_header(const WorkspaceApp& app, Ui& ui, const HabitsLayout& layout);
// The habits in plan order, then the add button.
void show_habit_rows(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const HabitsLayout& layout);

}  // namespace planner::workspace
