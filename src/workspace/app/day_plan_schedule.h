#pragma once
// Today's day plan as the Today list keeps it between frames: the library's schedule of
// the day, its timed entries in order, the suggested placements of the flexible tasks, and
// where each task of the day stood in the plan's task list when it was built.

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "base/date.h"
#include "model/day_schedule/day_schedule.h"
#include "model/plan.h"
#include "model/record_id.h"
#include "model/task.h"
#include "workspace/planning/schedule_entries.h"

namespace planner::workspace {

struct DayPlanSchedule {
  DaySchedule plan;
  std::vector<DayScheduleEntry> entries;
  // The position in the plan's task list of every task starting on the day, when built.
  // Only a hint: the plan shown later may differ (see find_schedule_task).
  std::map<RecordId, std::size_t> task_index;
  // The suggested interval of each flexible task that found a gap.
  std::map<RecordId, ScheduleInterval> suggested;

  bool operator==(const DayPlanSchedule&) const = default;
};

// The day plan of `date` over the plan.
DayPlanSchedule build_day_schedule(const Plan& plan, Date date);

// The task of the schedule in `plan`, looked up by its identifier: the stored position
// serves when the task there still has that identifier, else the plan is searched. Null
// when the plan no longer holds the task, so a schedule older than the plan can never show
// another task in its place.
const Task* find_schedule_task(const Plan& plan, const DayPlanSchedule& schedule, RecordId task);

// The day order after moving the flexible task at `from` to `to` (both positions in
// `flexible`, swapped): the stored order walked once, repeats dropped, identifiers that are
// not flexible kept where they are, each flexible slot refilled from the swapped list in
// turn; the flexible tasks not placed yet follow in the swapped order.
std::vector<RecordId> moved_day_order(const std::vector<RecordId>& stored, const std::vector<RecordId>& flexible,
                                      std::size_t from, std::size_t to);

// "HH:MM–HH:MM", the end as "DD.MM.YYYY HH:MM" when it falls on another day than `date`.
std::string entry_interval_text(const DateTime& start, const DateTime& end, Date date);

}  // namespace planner::workspace
