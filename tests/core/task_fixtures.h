#pragma once
// Small builders for the tasks and plans that model tests start from.

#include <optional>
#include <string>
#include <utility>

#include "base/date.h"
#include "model/plan.h"
#include "model/recurrence/test_dates.h"
#include "model/task.h"

namespace planner::testing {

inline Task task_with_id(RecordId id, std::optional<Date> start = std::nullopt, std::string title = "") {
  Task task;
  task.id = id;
  task.title = title.empty() ? "task " + std::to_string(id) : std::move(title);
  task.start = start;
  return task;
}

// A task completed and archived on `date`, as completing it with archive_immediately does.
inline Task completed_task(RecordId id, Date date) {
  Task task = task_with_id(id);
  task.completed = true;
  task.completed_on = date;
  task.archived = date;
  return task;
}

// A plan holding `tasks`, with next_id past the largest of their identifiers.
inline Plan plan_with(std::vector<Task> tasks) {
  Plan plan;
  for (const Task& task : tasks)
    if (task.id >= plan.next_id) plan.next_id = task.id + 1;
  plan.tasks = std::move(tasks);
  return plan;
}

inline Date day(int year, unsigned month, unsigned day_of_month) { return Date::ymd(year, month, day_of_month); }
inline DateTime at(Date date, unsigned hour, unsigned minute) { return DateTime{date, TimeOfDay::hms(hour, minute)}; }

}  // namespace planner::testing
