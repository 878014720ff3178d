#pragma once
// Which tasks each view shows and in which order, as places in the plan or as copies of its
// tasks; nothing here changes the plan.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "model/lowered_search_texts.h"
#include "model/plan.h"
#include "model/record_id.h"
#include "model/task.h"
#include "model/view.h"
#include "workspace/planning/calendar_dates.h"
#include "workspace/planning/list_filters.h"
#include "workspace/planning/listed_task.h"

namespace planner::workspace {

// What the view lists are cut from: the visible plan, the window's date and the search
// field's text (used by the Search view only, which looks it up in `lowered`, the plan's
// lowered texts, when they are given).
struct TaskListSource {
  const Plan& plan;
  Date today;
  std::string_view search_text;
  const LoweredSearchTexts* lowered = nullptr;
};

// The plan's tasks that belong to the view (and, for Search, match the lower-cased search
// text), in task_date_order, as places in the plan.
std::vector<const Task*> view_task_places(const TaskListSource& source, const View& view);

// The tasks by start day from `day` on: always `day` and the five days after it (those
// that exist), a task dated before `day` under `day`, later ones under their own date;
// tasks without a start are left out. The groups point where `tasks` does.
std::map<Date, std::vector<const Task*>> group_by_start_day(const std::vector<const Task*>& tasks, Date day);

// Places in the plan.
struct ProjectViewTasks {
  // The project's tasks with each repeating series down to its first open occurrence.
  std::vector<const Task*> tasks;
  // The project's archived tasks, in the Archive view's order.
  std::vector<const Task*> archived;
};
ProjectViewTasks project_view_tasks(const TaskListSource& source, RecordId project);

// Places in the plan.
struct UpcomingViewTasks {
  // Today's list followed by the Upcoming list; group_by_start_day with today makes the
  // agenda's day groups.
  std::vector<const Task*> tasks;
  // The header's count: the Upcoming list alone.
  std::size_t header_count = 0;
};
UpcomingViewTasks upcoming_view_tasks(const TaskListSource& source);

// The Upcoming view's agenda: its tasks grouped by start day from today on, as listed tasks.
using UpcomingDays = std::map<Date, std::vector<ListedTask>>;
struct UpcomingAgenda {
  UpcomingDays days;
  std::size_t header_count = 0;
};
UpcomingAgenda upcoming_agenda(const TaskListSource& source);

// Resets a filter naming a project that the plan no longer has to all projects. The
// calendar runs it before it draws anything that shows the filter.
void forget_missing_project_filter(const Plan& plan, CalendarProjectFilter& filter);

// Whether a calendar period of `days` days from `first` draws `task`: its start or its
// deadline falls in it, or it starts earlier at a time and its estimate runs into the
// period's first day.
bool task_in_calendar_period(const Task& task, Date first, std::uint32_t days);

// The Calendar list: its own tasks, then with `show_completed` the completed archived
// ones, narrowed by the project filter and copied only where `grid`'s period draws them.
std::vector<Task> calendar_view_tasks(const TaskListSource& source, const CalendarProjectFilter& filter,
                                      bool show_completed, const CalendarGrid& grid);

// The Matrix list: its tasks in deadline order, ties in date order, as places in the plan.
std::vector<const Task*> matrix_view_tasks(const TaskListSource& source);

// The board's cards in board order, as places in the plan.
std::vector<const Task*> board_view_tasks(const Plan& plan);

// The tasks the focus timer can count sessions for: not trashed, archived, completed or a
// repeat template, in stored order. They point into the plan.
std::vector<const Task*> focus_task_choices(const Plan& plan);
// The focus picker's current choice: the title of the timer's task among `choices`, else
// "No task".
std::string focus_task_title(const std::vector<const Task*>& choices, std::optional<RecordId> timer_task);

}  // namespace planner::workspace
