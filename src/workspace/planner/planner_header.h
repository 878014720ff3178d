#pragma once
// The Planner view's top bar: its title and, from the right edge, the focus shortcuts, the
// week navigation, "Go to today" and "Add task"; narrow, the view menu and the focus timer.

#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

class Ui;

inline constexpr float kPlannerMenuFromWidth = 760;

// The header; returns whether the user moved the strip this frame ("Go to today", a week
// arrow or "Add task"), so that it scrolls back to its first column.
bool planner_header_frame(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool narrow);

// The strip's first day a week later or earlier; none beyond the dates there are.
std::optional<Date> planner_week_moved(Date first, bool forward);

}  // namespace planner::workspace
