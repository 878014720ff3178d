#pragma once
// The benchmarks' plan: 10,000 tasks spread over a year around kToday.

#include <string>
#include <vector>

#include "model/plan.h"

namespace planner::bench {

inline const Date kToday = Date::ymd(2024, 5, 15);
inline constexpr int kTaskCount = 10'000;

// Tasks spread over a year around today (about 27 a day), with a share of inbox, completed,
// archived, trashed and deferred tasks. With `crowded_day`, every dated task starts today.
inline Plan generated_plan(bool crowded_day) {
  Plan plan;
  for (RecordId project = 1; project <= 20; ++project) plan.projects.push_back({project, "Project", "", std::nullopt});
  plan.next_id = 100;
  const char* words[] = {"report", "garden", "Dentist", "Ölwechsel", "meeting", "invoice", "groceries", "call"};
  for (int i = 0; i < kTaskCount; ++i) {
    Task task;
    task.id = plan.next_id++;
    task.title = std::string(words[i % 8]) + " " + words[(i / 8) % 8] + " " + std::to_string(i);
    task.description = i % 3 == 0 ? "Some longer description text for the task" : "";
    if (i % 4 == 0) task.tags = {"Work", "Urgent"};
    if (i % 5 == 0) task.checklist = {{"first step", false}, {"second step", true}};
    if (i % 10 != 0) {
      task.start = crowded_day ? kToday : *kToday.plus_days(i % 365 - 182);
      task.project = static_cast<RecordId>(i % 20 + 1);
    }
    if (i % 3 == 1) task.time = TimeOfDay::hms(7 + i % 12, (i * 7) % 60);
    if (i % 2 == 0) task.estimate_minutes = 15 + (i % 6) * 15;
    if (i % 11 == 0) task.completed = true, task.completed_on = kToday;
    if (i % 13 == 0) task.archived = kToday;
    if (i % 17 == 0) task.trashed = kToday;
    if (i % 19 == 0) task.deferred = true;
    task.priority = static_cast<Priority>(i % 3);
    plan.tasks.push_back(std::move(task));
  }
  std::vector<RecordId>& order = plan.day_order[kToday];
  for (const Task& task : plan.tasks)
    if (task.start == kToday && task.id % 3 == 0) order.push_back(task.id);
  return plan;
}

}  // namespace planner::bench
