#include "model/completion.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "model/recurrence/series.h"

namespace planner {

namespace {

std::optional<std::size_t> first_task_index(const Plan& plan, RecordId id) {
  for (std::size_t i = 0; i < plan.tasks.size(); ++i)
    if (plan.tasks[i].id == id) return i;
  return std::nullopt;
}

// Whether the series already holds an open task dated after `done`: the successor that an
// earlier completion of the same task created. Completing it again, after a reopen, on a
// later day must not start a second line of the series.
bool open_successor_exists(const std::vector<Task>& tasks, const Task& done) {
  if (!done.series_id) return false;
  return std::any_of(tasks.begin(), tasks.end(), [&](const Task& task) {
    const bool later = task.start && (!done.start || *task.start > *done.start);
    return task.id != done.id && task.series_id == done.series_id && !task.series_date && !task.completed &&
           !task.archived && !task.trashed && later;
  });
}

Task completed_version(const Task& task, Date date, bool archive_immediately) {
  Task done = task;
  done.completed = true;
  done.completed_on = date;
  done.in_progress = false;
  done.custom_board_column.reset();
  if (archive_immediately) done.archived = date;
  return done;
}

// set_task_completed that also tells whether the plan changed.
Result<bool, IdsExhausted> set_task_completed_changed(Plan& plan, RecordId id, Date date, bool reopen, bool event) {
  const std::optional<std::size_t> index = first_task_index(plan, id);
  if (!index) return false;
  Task& task = plan.tasks[*index];
  if (task.event != event || task.repeat_template || task.trashed) return false;

  if (reopen) {
    const Task before = task;
    reopen_task(task);
    return task != before;
  }
  if (task.completed) return false;

  Task done = completed_version(task, date, plan.archive_immediately);
  if (done.series_date) {
    // An occurrence: completing it may let its series generate the next one.
    Task before = std::exchange(plan.tasks[*index], std::move(done));
    ReuseMap nothing_to_reuse;
    auto generated = plan.materialize_occurrences(date, 0, nothing_to_reuse);
    if (!generated) {
      plan.tasks[*index] = std::move(before);
      return err(IdsExhausted{});
    }
    return true;
  }

  std::optional<Task> successor = next_plain_occurrence(done, date);
  if (successor && !occurrence_exists(plan.tasks, done.id, successor->series_id, successor->start) &&
      !open_successor_exists(plan.tasks, done)) {
    auto successor_id = plan.allocate_id();
    if (!successor_id) return err(IdsExhausted{});
    successor->id = *successor_id;
    plan.tasks.push_back(std::move(*successor));
  }
  plan.tasks[*index] = std::move(done);
  return true;
}

}  // namespace

void reopen_task(Task& task) {
  task.completed = false;
  task.completed_on.reset();
  task.archived.reset();
}

Status<IdsExhausted> set_task_completed(Plan& plan, RecordId id, Date date, bool reopen, bool event) {
  return set_task_completed_changed(plan, id, date, reopen, event).map([](bool) { return Unit{}; });
}

Status<IdsExhausted> Plan::complete_or_reopen(RecordId id, Date date, bool reopen) {
  return set_task_completed(*this, id, date, reopen, false);
}

namespace {

// An event that complete_ended_events will complete once its moment has come.
bool is_open_event(const Task& task) {
  return task.event && !task.trashed && !task.archived && !task.completed && !task.repeat_template && task.start;
}

// Whether the open event's moment has come: a timed event at its start time, an all-day
// event from the day after its date.
bool has_ended(const Task& event, DateTime now) {
  return event.time ? DateTime{*event.start, *event.time} <= now : *event.start < now.date;
}

}  // namespace

std::optional<DateTime> Plan::next_timed_event_end(DateTime now) const {
  std::optional<DateTime> first;
  for (const Task& task : tasks) {
    if (!is_open_event(task) || !task.time) continue;
    const DateTime end{*task.start, *task.time};
    if (now < end && (!first || end < *first)) first = end;
  }
  return first;
}

bool Plan::has_ended_events(DateTime now) const {
  return std::any_of(tasks.begin(), tasks.end(),
                     [&](const Task& task) { return is_open_event(task) && has_ended(task, now); });
}

bool Plan::complete_ended_events(DateTime now) {
  std::vector<RecordId> ended;
  for (const Task& task : tasks) {
    if (is_open_event(task) && has_ended(task, now)) ended.push_back(task.id);
  }
  if (ended.empty()) return false;

  // Reminders first: a completed event no longer reminds.
  bool changed = collect_due_reminders(now);
  for (RecordId id : ended) {
    auto completed = set_task_completed_changed(*this, id, now.date, false, true);
    if (completed && *completed) changed = true;
  }
  return changed;
}

}  // namespace planner
