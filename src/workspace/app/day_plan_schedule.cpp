/*
 * Builds the Today list's schedule from a plan and serves it between frames. Task positions are
 * stored as hints and checked again on lookup, because the plan may have moved on; reordering and
 * interval text are pure helpers that touch no shared state.
 */
#include "workspace/app/day_plan_schedule.h"

#include <set>

#include "model/day_schedule/build_day_plan.h"
#include "workspace/planning/clock_text.h"

namespace planner::workspace {

DayPlanSchedule build_day_schedule(const Plan& plan, Date date) {
  DayPlanSchedule schedule;
  schedule.plan = build_day_plan(plan, date);
  schedule.entries = day_schedule_entries(schedule.plan);
  // Fixed blocks are left out because their times are not suggestions. If a task had several
  // flexible blocks, the last would win.
  for (const ScheduleBlock& block : schedule.plan.blocks)
    if (!block.fixed) schedule.suggested.insert_or_assign(block.task, block.interval);
  for (std::size_t i = 0; i < plan.tasks.size(); ++i)
    if (plan.tasks[i].start == date) schedule.task_index.emplace(plan.tasks[i].id, i);
  return schedule;
}

const Task* find_schedule_task(const Plan& plan, const DayPlanSchedule& schedule, RecordId task) {
  // The bounds test must precede the indexing, since the current plan may be shorter than the one
  // the hint came from.
  if (const auto hint = schedule.task_index.find(task);
      hint != schedule.task_index.end() && hint->second < plan.tasks.size() && plan.tasks[hint->second].id == task)
    return &plan.tasks[hint->second];
  return plan.find_task(task);
}

// With stored 5, 2, 9, 2 and flexible 2, 9, 4, moving 0 to 1 gives 5, 9, 2, 4. Positions out of
// range swap nothing, but the order is still rebuilt.
std::vector<RecordId> moved_day_order(const std::vector<RecordId>& stored, const std::vector<RecordId>& flexible,
                                      std::size_t from, std::size_t to) {
  std::vector<RecordId> swapped = flexible;
  if (from < swapped.size() && to < swapped.size()) std::swap(swapped[from], swapped[to]);
  const std::set<RecordId> is_flexible(flexible.begin(), flexible.end());
  std::set<RecordId> seen;
  std::vector<RecordId> order;
  std::size_t next = 0;
  for (const RecordId id : stored) {
    if (!seen.insert(id).second) continue;
    if (!is_flexible.contains(id)) {
      order.push_back(id);
    } else if (next < swapped.size()) {
      order.push_back(swapped[next++]);
    }
  }
  order.insert(order.end(), swapped.begin() + static_cast<std::ptrdiff_t>(next), swapped.end());
  return order;
}

// Only the end's date is compared, so a start on an earlier day shows just its time.
std::string entry_interval_text(const DateTime& start, const DateTime& end, Date date) {
  std::string text = hours_minutes_text(start.time) + "\u2013";
  if (end.date != date) text += day_month_text(end.date) + "." + std::to_string(end.date.year()) + " ";
  return text + hours_minutes_text(end.time);
}

}  // namespace planner::workspace
