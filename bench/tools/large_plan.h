#pragma once
// A large plan for the benchmarks, built through the model: COUNT tasks in which every kind
// of task field is in use (texts with non-ASCII and escaped characters, tags, checklists,
// dates, times, estimates, repetition rules, series, board columns, completion, archive
// and trash dates), beside projects, habits, reminders, board columns and day orders.
// The same count always gives the same plan.

#include <cstddef>
#include <string>
#include <vector>

#include "model/plan.h"

namespace planner::bench {

inline Plan large_plan(std::size_t count) {
  Plan plan;
  const Date base = Date::ymd(2026, 1, 5);
  const auto day = [&](std::size_t offset) {
    return *Date::from_days_since_epoch(base.days_since_epoch() + static_cast<std::int64_t>(offset));
  };
  std::vector<RecordId> projects;
  // Each record is added at the end of its list, so it is taken from there: looking it up
  // by identifier would make building the plan quadratic.
  for (std::size_t i = 0; i < count / 100 + 1; ++i) {
    projects.push_back(*plan.add_project("Проект " + std::to_string(i) + " \"quoted\""));
    plan.projects.back().description = "Project notes\nwith a second line";
  }
  for (std::size_t i = 0; i < 8; ++i) {
    (void)*plan.add_habit("Habit " + std::to_string(i));
    Habit& habit = plan.habits.back();
    for (std::size_t d = 0; d < 60; ++d) {
      if (d % 3 != 0) habit.dates.insert(day(d));
      if (d % 7 == 0) habit.partial.insert(day(d));
    }
  }
  std::vector<RecordId> columns;
  for (std::size_t i = 0; i < 4; ++i) columns.push_back(*plan.add_board_column("Column " + std::to_string(i)));

  // The reminders join the plan after the tasks: each new identifier is checked against
  // every reminder, and their tasks' identifiers are all below the next one anyway.
  std::vector<Reminder> reminders;
  RecordId template_id = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t kind = i % 10;
    const RecordId id = *plan.add_task("Task " + std::to_string(i) + ": buy milk, café & \"tea\"",
                                       projects[i % projects.size()], day(i % 365), kind == 9);
    Task& task = plan.tasks.back();
    task.description = "Line one of task " + std::to_string(i) + "\n\tindented — ünïcode \\ slash";
    task.tags = {"home", "работа", "tag" + std::to_string(i % 50)};
    task.checklist = {{"first step", true}, {"second step", false}, {"третий шаг", false}};
    task.due = day(i % 365 + 3);
    task.time = TimeOfDay::hms(static_cast<std::uint32_t>(8 + i % 10), static_cast<std::uint32_t>(i % 60));
    task.estimate_minutes = static_cast<std::uint32_t>(15 + i % 120);
    task.reminder = kind % 2 == 0;
    task.priority = static_cast<Priority>(i % 3);
    task.deferred = kind == 1;
    task.in_progress = kind == 2;
    task.custom_board_column = columns[i % columns.size()];
    task.focus_sessions = static_cast<std::uint32_t>(i % 9);
    if (kind == 3) {
      task.repeat = Repeat::Weekly;
      task.repeat_rule.interval = 2;
      task.repeat_rule.weekdays = {true, false, true, false, true, false, false};
      task.repeat_rule.end = RepeatEnd::after(40);
      task.repeat_template = true;
      template_id = id;
    } else if (kind == 4) {
      task.repeat = Repeat::Monthly;
      task.repeat_rule.calendar_days = {CalendarDay{MonthPattern::weekday(MonthWeek::Last, 4), std::nullopt},
                                        CalendarDay{MonthPattern::day(15), 6}};
      task.repeat_rule.end = RepeatEnd::on(day(400));
    } else if (kind == 5 && template_id != 0) {
      task.series_id = template_id;
      task.series_date = day(i % 365);
    }
    if (kind == 6 || kind == 7) {
      task.completed = true;
      task.completed_on = day(i % 365 + 1);
    }
    if (kind == 7) task.archived = day(i % 365 + 2);
    if (kind == 8 && i % 20 == 8) task.trashed = day(i % 365 + 2);
    if (task.reminder && task.time) {
      reminders.push_back(Reminder{id, DateTime{*task.due, *task.time}, task.title});
    }
    if (i % 4 == 0) plan.day_order[*task.start].push_back(id);
    if (i % 5 == 0) plan.board_order.push_back(id);
    if (kind == 3) plan.skipped_occurrences.insert({id, day(i % 365 + 14)});
  }
  plan.reminders.insert(plan.reminders.end(), reminders.begin(), reminders.end());
  return plan;
}

// The plan with no repeat rules, series or skipped occurrences: "plain" tasks only.
inline Plan without_repeats(Plan plan) {
  for (Task& task : plan.tasks) {
    task.repeat = Repeat::Never;
    task.repeat_rule = RepeatRule{};
    task.repeat_template = false;
    task.series_id.reset();
    task.series_date.reset();
  }
  plan.skipped_occurrences.clear();
  return plan;
}

}  // namespace planner::bench
