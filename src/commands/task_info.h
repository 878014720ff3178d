#pragma once
// The command interface's flat, owned copy of a task, identifiers as decimal text.

#include <cstdint>
#include <optional>
#include <string>

#include "base/date.h"
#include "model/task.h"

namespace planner {

struct TaskInfo {
  std::string id;
  std::string title;
  std::string description;
  std::optional<std::string> project;
  std::optional<Date> start;
  std::optional<Date> due;
  std::optional<TimeOfDay> time;
  std::optional<std::uint32_t> estimate_minutes;
  bool event = false;
  bool completed = false;
  std::optional<Date> completed_on;
  std::optional<Date> archived;
  std::optional<Date> trashed;
  bool deferred = false;
  bool repeat_template = false;
  std::optional<std::string> series_id;
  std::optional<Date> series_date;

  bool operator==(const TaskInfo&) const = default;
};

// Copies the task's fields of the same names; identifiers become decimal text.
TaskInfo task_info_of(const Task& task);

}  // namespace planner
