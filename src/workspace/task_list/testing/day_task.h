#pragma once
// Tests of the day plan: a task of a day with its time and estimate.

#include <cstdint>
#include <optional>
#include <string>

#include "base/date.h"
#include "model/task.h"

namespace planner::workspace::testing {

inline Task day_task(RecordId id, std::string title, std::optional<TimeOfDay> time,
                     std::optional<std::uint32_t> estimate, std::optional<Date> start) {
  Task task;
  task.id = id;
  task.title = std::move(title);
  task.start = start;
  task.time = time;
  task.estimate_minutes = estimate;
  return task;
}

}  // namespace planner::workspace::testing
