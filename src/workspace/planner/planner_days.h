#pragma once
// What the planner's days hold, computed from the plan each frame: the tasks of each day of
// the strip, the day's planned minutes and the working day's available minutes.

#include <array>
#include <cstdint>
#include <vector>

#include "base/date.h"
#include "model/plan.h"
#include "model/task.h"

namespace planner::workspace {

inline constexpr int kPlannerDays = 15;

// Copies of the tasks that belong to the Planner view (neither trashed, archived, deferred
// nor a repeat template, with a start) and start on `day`, open before completed, timed
// before untimed, by time, priority and identifier.
std::vector<Task> planner_day_tasks(const Plan& plan, Date today, Date day);

// The same for the fifteen days from `first`: list i holds the tasks starting first + i.
std::array<std::vector<Task>, kPlannerDays> planner_day_buckets(const Plan& plan, Date today, Date first);

// The estimates of the day's tasks (none counts 0); a completed task counts only when it is
// an event.
std::uint64_t planned_minutes(const std::vector<Task>& tasks);

// The whole minutes of the working day; 09:00 to 17:00 (480) when the start is not before
// the end.
std::uint64_t available_minutes(TimeOfDay work_start, TimeOfDay work_end);

}  // namespace planner::workspace
