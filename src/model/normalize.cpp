/*
 * Rewrites a plan in place so that its counters, settings and links hold the promised rules. The
 * five steps change separate fields, so none relies on another having run. Those that check links
 * first gather the existing identifiers in a set. No task, project, habit or column is added or
 * removed.
 */
#include "model/normalize.h"

#include <algorithm>
#include <set>

#include "model/first_occurrences.h"

namespace planner {

namespace {

template <typename Records>
void collect_ids(const Records& records, std::set<RecordId>& ids) {
  for (const auto& record : records) ids.insert(record.id);
}

void raise_next_id(Plan& plan) {
  RecordId bound = 1;
  // An identifier of 40 asks for 41; the largest one has no successor in range and asks for
  // itself.
  auto raise_to = [&bound](RecordId id) { bound = std::max(bound, id == kMaxRecordId ? kMaxRecordId : id + 1); };
  for (const Task& task : plan.tasks) raise_to(task.id);
  for (const Project& project : plan.projects) raise_to(project.id);
  for (const Habit& habit : plan.habits) raise_to(habit.id);
  for (const CustomBoardColumn& column : plan.board_columns) raise_to(column.id);
  // The larger value wins, so a stored 100 stays when the records reach only 40, and a stored 0
  // becomes at least 1.
  plan.next_id = std::max(plan.next_id, bound);
}

void clamp_timer(TimerSettings& timer) {
  timer.work = timer_minutes_in_range(timer.work);
  timer.short_break = timer_minutes_in_range(timer.short_break);
  timer.long_break = timer_minutes_in_range(timer.long_break);
  timer.every = long_break_interval_in_range(timer.every);
}

void drop_missing_board_columns(Plan& plan) {
  std::set<RecordId> columns;
  collect_ids(plan.board_columns, columns);
  for (Task& task : plan.tasks) {
    if (task.custom_board_column && !columns.contains(*task.custom_board_column)) {
      task.custom_board_column.reset();
      task.in_progress = true;
    }
  }
}

void repair_board_order(Plan& plan) {
  std::set<RecordId> tasks;
  collect_ids(plan.tasks, tasks);
  plan.board_order = first_occurrences(plan.board_order, [&tasks](RecordId id) { return tasks.contains(id); });
}

// A parent must be smaller than its child, so following parents strictly descends and can
// neither loop nor point at the project itself, whatever the stored links were.
void repair_project_parents(Plan& plan) {
  std::set<RecordId> projects;
  collect_ids(plan.projects, projects);
  for (Project& project : plan.projects) {
    // With 3 present, 7 under 3 stays; 8 under 8 and 9 under 12 lose their parent.
    if (project.parent && !(*project.parent < project.id && projects.contains(*project.parent))) project.parent.reset();
  }
}

}  // namespace

void normalize_plan(Plan& plan) {
  raise_next_id(plan);
  clamp_timer(plan.timer);
  drop_missing_board_columns(plan);
  repair_board_order(plan);
  repair_project_parents(plan);
}

}  // namespace planner
