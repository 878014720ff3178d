/*
 * Moves a task's start or deadline in two stages: moved_dates works out the new pair without
 * touching the task, and schedule_task writes it back once the checks have passed. That split is
 * what leaves the task unchanged on a refusal.
 */
#include "commands/schedule_task.h"

#include <algorithm>

#include "commands/parse_id.h"
#include "model/dates_in_order.h"

namespace planner {

namespace {

bool editable(const Task& task) { return !task.trashed && !task.archived && !task.completed && !task.repeat_template; }

// The task's dates after the move, or absent when the move cannot be made.
std::optional<TaskDates> moved_dates(const Task& task, bool by_due, Date date) {
  const std::optional<Date>& moved = by_due ? task.due : task.start;
  // A move to the date already held keeps both dates and does not go through dates_moved_to.
  if (moved == date) return TaskDates{task.start, task.due};
  if (moved) return task.dates_moved_to(by_due, date);
  // With no earlier date there is no distance to keep, so the other date stays and the caller's
  // order check decides: a first start of 5 June with a deadline of 1 June is refused.
  return by_due ? TaskDates{task.start, date} : TaskDates{date, task.due};
}

}  // namespace

Result<TaskInfo, CommandError> schedule_task(std::vector<Task>& tasks, std::string_view id, bool by_due, Date date,
                                             std::optional<std::uint32_t> estimate) {
  Result<RecordId, CommandError> task_id = parse_id(id);
  if (!task_id) return err(task_id.error());
  const auto found = std::find_if(tasks.begin(), tasks.end(), [&](const Task& task) { return task.id == *task_id; });
  if (found == tasks.end()) return err(CommandError::TaskNotFound);
  Task& task = *found;
  if (!editable(task)) return err(CommandError::TaskNotEditable);
  if (estimate == 0u) return err(CommandError::InvalidEstimate);
  const std::optional<TaskDates> dates = moved_dates(task, by_due, date);
  if (!dates || !dates_in_order(dates->start, dates->due)) return err(CommandError::InvalidDates);

  task.start = dates->start;
  task.due = dates->due;
  if (estimate) task.estimate_minutes = estimate;
  if (!by_due) task.deferred = false;
  return task_info_of(task);
}

}  // namespace planner
