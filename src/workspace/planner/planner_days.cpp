/*
 * Picks the plan's tasks for one day or for the whole strip, and sums their workload against the
 * working day. Both selections use the same view filter and the same ordering, so a day looks
 * alike whichever way it is fetched.
 */
#include "workspace/planner/planner_days.h"

#include <algorithm>

#include "model/task_filters.h"
#include "workspace/planning/list_orders.h"

namespace planner::workspace {

namespace {

bool in_planner(const Task& task, Date today) { return task_matches_view(task, ViewKind::Planner, today); }

// Stable, so tasks that the order treats as equal keep their sequence in the plan.
void sort_day_list(std::vector<Task>& tasks) { std::stable_sort(tasks.begin(), tasks.end(), day_list_order); }

}  // namespace

std::vector<Task> planner_day_tasks(const Plan& plan, Date today, Date day) {
  std::vector<Task> tasks;
  for (const Task& task : plan.tasks)
    if (task.start == day && in_planner(task, today)) tasks.push_back(task);
  sort_day_list(tasks);
  return tasks;
}

std::array<std::vector<Task>, kPlannerDays> planner_day_buckets(const Plan& plan, Date today, Date first) {
  std::array<std::vector<Task>, kPlannerDays> buckets;
  for (const Task& task : plan.tasks) {
    if (!task.start) continue;
    // The offset is the list's index: from the 14th, a task starting on the 16th goes to list 2.
    // It is signed, so earlier starts turn negative and are rejected before the cast.
    const std::int64_t offset = task.start->days_since_epoch() - first.days_since_epoch();
    if (offset < 0 || offset >= kPlannerDays || !in_planner(task, today)) continue;
    buckets[static_cast<std::size_t>(offset)].push_back(task);
  }
  for (std::vector<Task>& bucket : buckets) sort_day_list(bucket);
  return buckets;
}

std::uint64_t planned_minutes(const std::vector<Task>& tasks) {
  std::uint64_t planned = 0;
  for (const Task& task : tasks)
    if (!task.completed || task.event) planned += task.estimate_minutes.value_or(0);
  return planned;
}

std::uint64_t available_minutes(TimeOfDay work_start, TimeOfDay work_end) {
  if (!(work_start < work_end)) {
    work_start = TimeOfDay::hms(9, 0);
    work_end = TimeOfDay::hms(17, 0);
  }
  // In nanoseconds, so that a sub-second part shortens the last minute.
  const auto nanos = [](TimeOfDay t) {
    return static_cast<std::int64_t>(t.seconds_since_midnight()) * 1'000'000'000 + t.raw_nanos();
  };
  // Division drops the remainder: 08:30 to 12:15 gives 225, while 59 seconds give 0.
  return static_cast<std::uint64_t>((nanos(work_end) - nanos(work_start)) / 60'000'000'000);
}

}  // namespace planner::workspace
