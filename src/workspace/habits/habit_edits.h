#pragma once
// The Habits view's changes of the plan and of its own window of days.

#include <cstdint>
#include <optional>

#include "base/date.h"
#include "model/record_id.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"

namespace planner::workspace {

// A click on a day cell: the undo snapshot, the day's mark one step on (unmarked, done,
// partial), and the submission. Nothing happens for a habit that is gone.
void cycle_habit_day(WorkspaceEdits& edits, RecordId habit, Date day);
// "Delete habit": the undo snapshot, the habit removed, the submission; no confirmation.
void delete_habit(WorkspaceEdits& edits, RecordId habit);

// The stored end of the window of `days` days ending on `last_day` after "Previous days"
// and "Next days" (never past today). None when the date cannot be formed: the window then
// ends today.
std::optional<Date> previous_habit_days(Date last_day, std::int64_t days);
std::optional<Date> next_habit_days(Date last_day, Date today, std::int64_t days);

}  // namespace planner::workspace
