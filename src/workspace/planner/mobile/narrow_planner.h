#pragma once
// The Planner view of a narrow window: one selected day (the planner's first day) with its
// title and day navigation, a strip of six days to pick it from, its workload and its list
// with the quick entry, "Find task" and the task cards.

#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

class Ui;

// Below the header: the day's page in a scroll area of its own.
void show_narrow_planner(WorkspaceEdits& edits, GuiContext& context, Ui& ui, std::uint64_t available);

// The title of the selected day: "14 December" in today's year, else "14.12.2027".
std::string narrow_planner_title_text(Date selected, Date today);

// The six days of the strip for the selected day: a page of the six-day pages counted from
// today.
std::vector<Date> narrow_strip_days(Date selected, Date today);

}  // namespace planner::workspace
