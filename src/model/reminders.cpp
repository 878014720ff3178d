#include <algorithm>
#include <vector>

#include "model/plan.h"

namespace planner {

namespace {

// Calls `visit(task, moment)` for every reminder the plan's tasks still owe: open tasks with
// a reminder, a start and a time whose (task, moment) pair has not come due yet.
template <typename Visit>
void for_each_reminder_candidate(const Plan& plan, Visit&& visit) {
  // Sorted once and searched: the clock asks this over the whole plan after every change.
  std::vector<ReminderMoment> already_due;
  already_due.reserve(plan.reminders.size());
  for (const Reminder& reminder : plan.reminders) already_due.emplace_back(reminder.task_id, reminder.at);
  std::sort(already_due.begin(), already_due.end());
  for (const Task& task : plan.tasks) {
    if (task.trashed || task.archived || task.completed || task.repeat_template) continue;
    if (!task.reminder || !task.start || !task.time) continue;
    const DateTime moment{*task.start, *task.time};
    if (std::binary_search(already_due.begin(), already_due.end(), ReminderMoment{task.id, moment})) continue;
    visit(task, moment);
  }
}

}  // namespace

bool Plan::collect_due_reminders(DateTime now) {
  std::vector<Reminder> due;
  for_each_reminder_candidate(*this, [&](const Task& task, const DateTime& moment) {
    if (moment <= now) due.push_back(Reminder{task.id, moment, task.title});
  });
  reminders.insert(reminders.end(), due.begin(), due.end());
  return !due.empty();
}

bool Plan::has_due_reminders(DateTime now) const {
  bool any = false;
  for_each_reminder_candidate(*this, [&](const Task&, const DateTime& moment) { any = any || moment <= now; });
  return any;
}

std::vector<ReminderMoment> Plan::future_reminder_moments(DateTime now) const {
  std::vector<ReminderMoment> moments;
  for_each_reminder_candidate(*this, [&](const Task& task, const DateTime& moment) {
    if (moment > now) moments.emplace_back(task.id, moment);
  });
  std::sort(moments.begin(), moments.end());
  moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
  return moments;
}

}  // namespace planner
