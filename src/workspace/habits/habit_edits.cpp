#include "workspace/habits/habit_edits.h"

#include "workspace/components/plan_edit.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/list_edits.h"

namespace planner::workspace {

void cycle_habit_day(WorkspaceEdits& edits, RecordId habit, Date day) {
  (void)edits.apply_edit([&](PlanEdit& edit) {
    if (edit.plan().find_habit(habit) == nullptr) return EditResult::Unchanged;
    edit.write().find_habit(habit)->cycle_mark(day);
    return EditResult::Changed;
  });
}

void delete_habit(WorkspaceEdits& edits, RecordId habit) {
  (void)edits.apply_edit([&](PlanEdit& edit) {
    if (edit.plan().find_habit(habit) == nullptr) return EditResult::Unchanged;
    remove_habit_by_id(edit.write().habits, habit);
    return EditResult::Changed;
  });
}

std::optional<Date> previous_habit_days(Date last_day, std::int64_t days) { return last_day.plus_days(-days); }

std::optional<Date> next_habit_days(Date last_day, Date today, std::int64_t days) {
  const std::optional<Date> next = last_day.plus_days(days);
  if (!next) return std::nullopt;
  return *next < today ? *next : today;
}

}  // namespace planner::workspace
