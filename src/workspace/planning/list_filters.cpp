/*
 * Narrows lists of task pointers in place, without touching the tasks, and works out the dates for
 * placing one task on a day.
 */
#include "workspace/planning/list_filters.h"

#include <algorithm>
#include <set>

namespace planner::workspace {

bool CalendarProjectFilter::passes(const Task& task) const {
  switch (kind) {
    case Kind::AllProjects:
      return true;
    case Kind::NoProject:
      return !task.project;
    case Kind::Project:
      // A task without a project holds an empty optional, which equals no identifier.
      return task.project == project;
  }
  return false;
}

void retain_tasks_by_project_filter(std::vector<const Task*>& tasks, const CalendarProjectFilter& filter,
                                    bool show_completed) {
  std::erase_if(tasks, [&](const Task* task) { return (task->completed && !show_completed) || !filter.passes(*task); });
}

void extend_with_completed_tasks(std::vector<const Task*>& tasks, const std::vector<const Task*>& more) {
  for (const Task* task : more)
    if (task->completed && !task->deferred) tasks.push_back(task);
}

void keep_first_open_occurrence_per_series(std::vector<const Task*>& tasks) {
  std::set<RecordId> seen;
  std::erase_if(tasks, [&](const Task* task) {
    if (task->completed || !task->series_date || !task->series_id) return false;
    // insert reports false for a series already seen. First means first in the list, not earliest
    // by date, so the list's order decides which occurrence stays.
    return !seen.insert(*task->series_id).second;
  });
}

std::optional<TaskDates> tasks_placeable_on(const Task& task, Date day) {
  if (task.trashed || task.archived || task.completed || task.repeat_template) return std::nullopt;
  if (task.start) return task.dates_moved_to(false, day);
  // A deadline on the day itself still allows placing.
  if (task.due && *task.due < day) return std::nullopt;
  return TaskDates{day, task.due};
}

}  // namespace planner::workspace
