/*
 * Builds the lists that the views show. Most start in view_task_places, which filters the plan's
 * tasks for one view and sorts pointers to them; the other functions join, group, narrow or
 * reorder those pointers. Board and focus lists come from the plan directly. The pointers aim into
 * plan.tasks, so a list must not be used after that vector changes or goes away; the calendar list
 * is returned as copies instead.
 */
#include "workspace/planning/view_tasks.h"

#include <algorithm>

#include "base/text.h"
#include "commands/list_order.h"
#include "model/language.h"
#include "model/task_filters.h"
#include "workspace/planning/date_ranges.h"
#include "workspace/planning/hour_grid.h"
#include "workspace/planning/list_edits.h"
#include "workspace/planning/list_orders.h"

namespace planner::workspace {

// Sorting places moves no task.
std::vector<const Task*> view_task_places(const TaskListSource& source, const View& view) {
  const bool searching = view.kind() == ViewKind::Search;
  // Outside the Search view the query gets an empty text and is never asked for a match.
  const SearchQuery query(searching ? source.search_text : std::string_view(), source.lowered,
                          source.plan.tasks.size());
  std::vector<const Task*> places;
  for (std::size_t i = 0; i < source.plan.tasks.size(); ++i) {
    const Task& task = source.plan.tasks[i];
    // The query gets i, the task's place in plan.tasks, along with the task, so this loop has to
    // walk the plan in stored order; sorting comes after.
    if (task_matches_view(task, view, source.today) && (!searching || query.matches(i, task))) places.push_back(&task);
  }
  sort_in_list_order(places);
  return places;
}

std::map<Date, std::vector<const Task*>> group_by_start_day(const std::vector<const Task*>& tasks, Date day) {
  std::map<Date, std::vector<const Task*>> groups;
  // Indexing creates an empty group for each date, so days without tasks still appear.
  for (const Date& date : calendar_period_dates(day, 0, 6)) groups[date];
  for (const Task* task : tasks)
    if (task->start) groups[std::max(*task->start, day)].push_back(task);
  return groups;
}

ProjectViewTasks project_view_tasks(const TaskListSource& source, RecordId project) {
  ProjectViewTasks lists;
  lists.tasks = view_task_places(source, View::project_view(project));
  keep_first_open_occurrence_per_series(lists.tasks);
  lists.archived = view_task_places(source, View(ViewKind::Archive));
  // The whole archive is listed and sorted first; removing the other projects' tasks keeps that
  // order.
  std::erase_if(lists.archived, [&](const Task* task) { return task->project != project; });
  return lists;
}

UpcomingViewTasks upcoming_view_tasks(const TaskListSource& source) {
  UpcomingViewTasks lists;
  lists.tasks = view_task_places(source, View(ViewKind::Today));
  const std::vector<const Task*> upcoming = view_task_places(source, View(ViewKind::Upcoming));
  // Counted before the lists are joined, so today's tasks stay out of the header's number.
  lists.header_count = upcoming.size();
  lists.tasks.insert(lists.tasks.end(), upcoming.begin(), upcoming.end());
  return lists;
}

UpcomingAgenda upcoming_agenda(const TaskListSource& source) {
  const UpcomingViewTasks lists = upcoming_view_tasks(source);
  UpcomingAgenda agenda;
  agenda.header_count = lists.header_count;
  for (const auto& [day, tasks] : group_by_start_day(lists.tasks, source.today))
    agenda.days.emplace(day, listed_tasks(source.plan, tasks));
  return agenda;
}

void forget_missing_project_filter(const Plan& plan, CalendarProjectFilter& filter) {
  // The kind is tested first because the project field matters only to a filter by project.
  if (filter.kind == CalendarProjectFilter::Kind::Project && !plan.find_project(filter.project))
    filter = CalendarProjectFilter::all_projects();
}

bool task_in_calendar_period(const Task& task, Date first, std::uint32_t days) {
  const std::int64_t begin = first.days_since_epoch();
  const auto inside = [&](const std::optional<Date>& date) {
    // With 7 days, distances 0 to 6 from the first day are inside and 7 is not. The test against
    // begin comes first, so the distance is never negative.
    return date && date->days_since_epoch() >= begin && date->days_since_epoch() - begin < days;
  };
  if (inside(task.start) || inside(task.due)) return true;
  // A timed block from an earlier day shows in the first column while it lasts.
  return task.start && task.start->days_since_epoch() < begin && timed_block_reaches(task, first);
}

std::vector<Task> calendar_view_tasks(const TaskListSource& source, const CalendarProjectFilter& filter,
                                      bool show_completed, const CalendarGrid& grid) {
  std::vector<const Task*> places = view_task_places(source, View(ViewKind::Calendar));
  // Added before the project filter and the period cut, so archived tasks pass through both as
  // well.
  if (show_completed) extend_with_completed_tasks(places, view_task_places(source, View(ViewKind::Archive)));
  retain_tasks_by_project_filter(places, filter, show_completed);
  std::erase_if(places, [&](const Task* task) {
    // Rows times columns is the number of days drawn: one row of seven gives 7. Cutting here means
    // that only the drawn tasks are copied below.
    return !task_in_calendar_period(*task, grid.first_day, grid.rows * grid.columns);
  });
  return clone_task_list(places);
}

std::vector<const Task*> matrix_view_tasks(const TaskListSource& source) {
  std::vector<const Task*> places = view_task_places(source, View(ViewKind::Matrix));
  // The sort must be stable: the places arrive in date order, which then decides between equal
  // deadlines.
  std::stable_sort(places.begin(), places.end(),
                   [](const Task* a, const Task* b) { return task_deadline_order(*a, *b); });
  return places;
}

std::vector<const Task*> board_view_tasks(const Plan& plan) { return plan.tasks_in_board_order(); }

std::vector<const Task*> focus_task_choices(const Plan& plan) {
  std::vector<const Task*> choices;
  for (const Task& task : plan.tasks)
    if (!task.trashed && !task.archived && !task.completed && !task.repeat_template) choices.push_back(&task);
  return choices;
}

std::string focus_task_title(const std::vector<const Task*>& choices, std::optional<RecordId> timer_task) {
  // A timer task that has left the choices, for example by being completed, gets the same text as
  // no task at all.
  if (timer_task)
    for (const Task* task : choices)
      if (task->id == *timer_task) return task->title;
  return bilingual("Без задачи", "No task");
}

}  // namespace planner::workspace
