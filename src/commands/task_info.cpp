/*
 * Flattens a Task into an owned TaskInfo: its three identifiers become text, and the other fields
 * are copied as they are.
 */
#include "commands/task_info.h"

#include "commands/parse_id.h"

namespace planner {

namespace {

// An absent id stays absent, so a task without a project or series gives nullopt rather than some
// text.
std::optional<std::string> optional_id_text(std::optional<RecordId> id) {
  if (!id) return std::nullopt;
  return id_text(*id);
}

}  // namespace

TaskInfo task_info_of(const Task& task) {
  // Designated initializers must follow the order in which TaskInfo declares its members.
  return TaskInfo{
      .id = id_text(task.id),
      .title = task.title,
      .description = task.description,
      .project = optional_id_text(task.project),
      .start = task.start,
      .due = task.due,
      .time = task.time,
      .estimate_minutes = task.estimate_minutes,
      .event = task.event,
      .completed = task.completed,
      .completed_on = task.completed_on,
      .archived = task.archived,
      .trashed = task.trashed,
      .deferred = task.deferred,
      .repeat_template = task.repeat_template,
      .series_id = optional_id_text(task.series_id),
      .series_date = task.series_date,
  };
}

}  // namespace planner
