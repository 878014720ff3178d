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

// Whether the view offers no new task of its own: Space there is typed or opens nothing, its
// header has no new-event button and its empty list no hint to add one.
bool view_adds_no_tasks(ViewKind view);
// Whether the view lists its tasks in rows, so that a row can be selected into the details
// pane (the header then offers the pane's toggle): every view but the calendar, the board,
// the timeline, the habits, the focus timer and the settings.
bool view_lists_task_rows(ViewKind view);

}  // namespace planner::workspace
