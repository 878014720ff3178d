#pragma once
// One day of the Upcoming list: its heading, its task rows, and the whole group as a place
// to drop a task dragged from another day.

#include <optional>
#include <vector>

#include "base/date.h"
#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/listed_task.h"

namespace planner::workspace {

class Ui;

inline constexpr float kUpcomingGroupSpace = 14;

// The heading (the day's label and task count, today's in the accent; a click, or "+ Add
// for this date" in its context menu, opens the editor on a new task for the day), one task
// row per task in order, and 14 points after. A task dropped anywhere on the group moves to
// the day. When `scroll_to` is the day, the list scrolls so that the group starts at its top.
void upcoming_day_group(WorkspaceEdits& edits, Ui& ui, Date day, const std::vector<ListedTask>& tasks,
                        std::optional<Date> scroll_to);

}  // namespace planner::workspace
