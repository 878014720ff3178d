#pragma once
// Tests of the calendar: a task on its start (and due) date, or at a time of its start date.

#include <cstdint>
#include <optional>
#include <string>

#include "base/date.h"
#include "model/task.h"

namespace planner::workspace::testing {

// "Task {id}", starting and due on the dates given.
inline Task dated_task(RecordId id, std::optional<Date> start, std::optional<Date> due = std::nullopt) {
  Task task;
  task.id = id;
  task.title = "Task " + std::to_string(id);
  task.start = start;
  task.due = due;
  return task;
}

// "Task {id}" at hour:minute of its start, for the estimate given.
inline Task timed_task(RecordId id, Date start, std::uint32_t hour, std::uint32_t minute,
                       std::optional<std::uint32_t> estimate) {
  Task task = dated_task(id, start);
  task.time = TimeOfDay::hms(hour, minute);
  task.estimate_minutes = estimate;
  return task;
}

}  // namespace planner::workspace::testing
