/*
 * Builds a day's answer from two sources: build_day_plan supplies the schedule in terms of task
 * identifiers, and DayTasks turns those identifiers into task views. The overdue list does not
 * come from the schedule but from a separate pass over the plan's tasks.
 */
#include "commands/day_query.h"

#include <algorithm>
#include <unordered_map>

#include "base/check.h"
#include "commands/list_order.h"
#include "commands/parse_id.h"
#include "model/day_schedule/build_day_plan.h"
#include "model/task_filters.h"

namespace planner {

namespace {

// The tasks that start on the day, by identifier (the first one for an identifier held twice).
class DayTasks {
 public:
  // emplace keeps an entry that is already there, so the earlier task in the plan wins. The map
  // points into plan.tasks, so the plan must outlive this object and its task list must not change
  // meanwhile.
  DayTasks(const Plan& plan, Date date) {
    for (const Task& task : plan.tasks)
      if (task.start == date) by_id_.emplace(task.id, &task);
  }

  TaskInfo info(RecordId id) const {
    const auto found = by_id_.find(id);
    // The schedule has to name tasks that start on this day; any other identifier is a broken
    // invariant, not an error for the caller.
    PLANNER_CHECK(found != by_id_.end(), "no entry found for key");
    return task_info_of(*found->second);
  }

  std::vector<TaskInfo> infos(const std::vector<RecordId>& ids) const {
    std::vector<TaskInfo> result;
    result.reserve(ids.size());
    for (RecordId id : ids) result.push_back(info(id));
    return result;
  }

 private:
  std::unordered_map<RecordId, const Task*> by_id_;
};

}  // namespace

DayPlan day_plan_of(const Plan& plan, Date date, Date today) {
  DaySchedule schedule = build_day_plan(plan, date);
  const DayTasks tasks(plan, date);

  DayPlan day;
  day.date = date;
  day.work_start = schedule.work_start;
  day.work_end = schedule.work_end;
  day.blocks.reserve(schedule.blocks.size());
  for (const ScheduleBlock& block : schedule.blocks)
    day.blocks.push_back({tasks.info(block.task), block.interval, block.fixed, block.overlaps});
  day.markers.reserve(schedule.markers.size());
  for (const ScheduleMarker& marker : schedule.markers) day.markers.push_back({tasks.info(marker.task), marker.at});
  day.free = std::move(schedule.free);
  day.busy_minutes = schedule.busy_minutes;
  day.free_minutes = schedule.free_minutes;
  day.overload_minutes = schedule.overload_minutes;
  day.flexible.reserve(schedule.flexible.size());
  for (RecordId id : schedule.flexible) day.flexible.push_back(id_text(id));
  day.unestimated = tasks.infos(schedule.unestimated);
  day.unplaced = tasks.infos(schedule.unplaced);

  // With today at 15 May, a query for 20 May uses the 15th and lists what is overdue now, while
  // one for 13 May uses the 13th and leaves out a task that starts on the 14th.
  const Date cutoff = std::min(today, date);
  day.overdue = listed_tasks(plan.tasks, [&](const Task& task) {
    return !task.completed && task.start && *task.start < cutoff &&
           task_matches_view(task, View(ViewKind::Today), cutoff);
  });
  return day;
}

}  // namespace planner
