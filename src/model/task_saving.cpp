#include <algorithm>
#include <vector>

#include "model/plan.h"
#include "model/recurrence/series.h"

namespace planner {

namespace {

// Whether the saved task is a repeat template. An existing plain repeating task stays plain
// while its rule stays plain; otherwise an open, dated, repeating task that is not an
// occurrence stands for a series.
bool saves_as_template(const Task& task, const Task* stored) {
  const bool plain_rule =
      task.repeat_rule.is_default() && !task.repeat_after_completion && task.repeat != Repeat::AfterCompletion;
  if (plain_rule && stored && !stored->repeat_template && stored->repeat != Repeat::Never) return false;
  return !task.completed && task.start && task.repeat != Repeat::Never && !task.series_date;
}

}  // namespace

Result<RecordId, IdsExhausted> Plan::save_task(Task task, Date today) {
  const RecordId next_id_before = next_id;
  std::optional<Task> stored;
  if (const Task* existing = find_task(task.id)) {
    stored = *existing;
  } else {
    auto id = allocate_id();
    PLANNER_TRY(id);
    task.id = *id;
  }

  task.repeat_template = saves_as_template(task, stored ? &*stored : nullptr);
  if (task.repeat_template) task.series_id.reset();

  std::vector<Task> tasks_before = tasks;
  ReuseMap reuse;
  if (stored && stored->repeat_template && stored->start) reuse = rework_series_on_save(*this, today, *stored, task);

  const RecordId id = task.id;
  if (Task* existing = find_task(id)) {
    *existing = std::move(task);
  } else {
    tasks.push_back(std::move(task));
  }

  if (!materialize_occurrences(today, id, reuse)) {
    tasks = std::move(tasks_before);
    next_id = next_id_before;
    return err(IdsExhausted{});
  }
  return id;
}

}  // namespace planner
