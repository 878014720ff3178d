#pragma once
// The task every "new task" action of the views starts from: what the current view implies.

#include <optional>

#include "base/date.h"
#include "model/task.h"
#include "model/view.h"

namespace planner::workspace {

// A fresh task (identifier 0, not in the plan) for `view`: a Project view's project, a Tag
// view's tag, the Someday flag, and as start the given date, else the view's own date
// (Calendar: its anchor, Upcoming: tomorrow, Today: today), else today for an event.
Task new_task_for_view(const View& view, Date today, Date calendar_anchor, bool event, std::optional<Date> date);

}  // namespace planner::workspace
