#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/result.h"
#include "commands/command_error.h"
#include "commands/task_info.h"
#include "model/task.h"

namespace planner {

// Moves the start (`by_due` false; an existing deadline keeps its distance, and the task
// leaves Someday) or the deadline (`by_due` true) of the task named by `id` to `date`; a
// given estimate replaces the old one. Returns the changed task's view, or InvalidId,
// TaskNotFound, TaskNotEditable (trashed, archived, completed or a template),
// InvalidEstimate (0) or InvalidDates, checked in that order; nothing changes on a refusal.
Result<TaskInfo, CommandError> schedule_task(std::vector<Task>& tasks, std::string_view id, bool by_due, Date date,
                                             std::optional<std::uint32_t> estimate);

}  // namespace planner
