#include <set>

#include "model/plan.h"

namespace planner {

namespace {

// Calls `visit(task, moment)` for every reminder the plan's tasks still owe: open tasks with
// a reminder, a start and a time whose (task, moment) pair has not come due yet.
template <typename Visit>
void for_each_reminder_candidate(const Plan& plan, Visit&& visit) {
  std::set<ReminderMoment> already_due;
  for (const Reminder& reminder : plan.reminders) already_due.emplace(reminder.task_id, reminder.at);
  for (const Task& task : plan.tasks) {
    if (task.trashed || task.archived || task.completed || task.repeat_template) continue;
    if (!task.reminder || !task.start || !task.time) continue;
    const DateTime moment{*task.start, *task.time};
    if (already_due.contains({task.id, moment})) continue;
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

std::set<ReminderMoment> Plan::future_reminder_moments(DateTime now) const {
  std::set<ReminderMoment> moments;
  for_each_reminder_candidate(*this, [&](const Task& task, const DateTime& moment) {
    if (moment > now) moments.emplace(task.id, moment);
  });
  return moments;
}

}  // namespace planner
