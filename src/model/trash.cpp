#include <algorithm>
#include <iterator>

#include "model/completion.h"
#include "model/plan.h"

namespace planner {

void Plan::trash_task(RecordId id, Date date) {
  prune_series_occurrences(id, date);
  if (Task* task = find_task(id)) task->trashed = date;
}

void Plan::restore_task(RecordId id) {
  Task* task = find_task(id);
  if (!task) return;
  if (task->trashed) {
    task->trashed.reset();
  } else if (!(task->event && task->completed)) {
    reopen_task(*task);
  }
}

namespace {

// Keeps the purged occurrence of a series from being generated again and, when it was done,
// keeps its completion feeding the series' latest occurrence.
void record_purged_occurrence(Plan& plan, const Task& purged, RecordId series, Date date) {
  plan.skipped_occurrences.emplace(series, date);
  if (!purged.completed) return;
  const Date completed_on = purged.completed_on ? *purged.completed_on : purged.archived ? *purged.archived : date;
  auto [entry, inserted] = plan.purged_series_completions.try_emplace(series, date, completed_on);
  if (!inserted && entry->second.first < date) entry->second = {date, completed_on};
}

// Forgets the bookkeeping of a series whose template is gone.
void forget_series(Plan& plan, RecordId series) {
  std::erase_if(plan.skipped_occurrences, [series](const auto& pair) { return pair.first == series; });
  plan.purged_series_completions.erase(series);
}

}  // namespace

void Plan::purge_task(RecordId id) {
  auto found = std::find_if(tasks.begin(), tasks.end(), [id](const Task& t) { return t.id == id && t.trashed; });
  if (found == tasks.end()) return;
  const Task purged = std::move(*found);
  tasks.erase(found);

  std::erase(board_order, id);
  for (auto day = day_order.begin(); day != day_order.end();) {
    std::erase(day->second, id);
    day = day->second.empty() ? day_order.erase(day) : std::next(day);
  }

  if (purged.series_id && purged.series_date)
    record_purged_occurrence(*this, purged, *purged.series_id, *purged.series_date);
  if (purged.repeat_template) forget_series(*this, purged.id);
}

}  // namespace planner
