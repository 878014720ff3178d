/*
 * Computes the dates a task would get from a drop, leaving the task itself unchanged for the
 * caller to update.
 */
#include "model/task.h"

namespace planner {

std::optional<TaskDates> Task::dates_moved_to(bool by_due, Date target) const {
  if (trashed || archived || completed || repeat_template) return std::nullopt;
  if (by_due) {
    if (!due || *due == target) return std::nullopt;
    if (start && *start > target) return std::nullopt;
    return TaskDates{start, target};
  }
  if (!start || *start == target) return std::nullopt;
  if (!due) return TaskDates{target, std::nullopt};
  // With 1 to 5 March the distance is 4 days, so a start on 10 March gives a due date of 14 March.
  const std::optional<Date> moved_due = target.plus_days(due->days_since_epoch() - start->days_since_epoch());
  // Refuses a shift past the calendar's end, and a span that was negative to begin with.
  if (!moved_due || *moved_due < target) return std::nullopt;
  return TaskDates{target, moved_due};
}

}  // namespace planner
