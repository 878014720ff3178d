#pragma once
// The fixed ways a frame's task list is narrowed: the calendar's project and completion
// filter, one open occurrence per series, and whether a task can be placed on a day.
// Removing keeps the order of what stays.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/date.h"
#include "model/record_id.h"
#include "model/task.h"

namespace planner::workspace {

// The calendar's project filter: every project, tasks without a project, or one project.
struct CalendarProjectFilter {
  enum class Kind : std::uint8_t { AllProjects, NoProject, Project };

  Kind kind = Kind::AllProjects;
  RecordId project = 0;  // for Kind::Project only

  static CalendarProjectFilter all_projects() { return {Kind::AllProjects, 0}; }
  static CalendarProjectFilter no_project() { return {Kind::NoProject, 0}; }
  static CalendarProjectFilter of_project(RecordId id) { return {Kind::Project, id}; }

  bool passes(const Task& task) const;

  bool operator==(const CalendarProjectFilter&) const = default;
};

// Keeps the tasks that the filter passes, and the completed ones only when
// `show_completed` is set. The lists hold places in the plan, so that only what is kept is
// copied in the end.
void retain_tasks_by_project_filter(std::vector<const Task*>& tasks, const CalendarProjectFilter& filter,
                                    bool show_completed);

// Appends, in order, the tasks of `more` that are completed and not deferred.
void extend_with_completed_tasks(std::vector<const Task*>& tasks, const std::vector<const Task*>& more);

// Drops every open occurrence of a series (series id and date set) that follows an earlier
// open occurrence of the same series; completed tasks and tasks outside a series stay.
void keep_first_open_occurrence_per_series(std::vector<const Task*>& tasks);

// The start and deadline the task would get when placed on `day`; absent when it cannot be
// placed there (trashed, archived, completed, a template, already starting that day, or a
// deadline that would fall before the day or leave the calendar).
std::optional<TaskDates> tasks_placeable_on(const Task& task, Date day);

}  // namespace planner::workspace
