#include "workspace/habits/habit_edits.h"

#include "workspace/edit_submission.h"
#include "workspace/planning/list_edits.h"
#include "workspace/undo.h"

namespace planner::workspace {

void cycle_habit_day(WorkspaceApp& app, RecordId habit, Date day) {
  if (app.model.find_habit(habit) == nullptr) return;
  take_undo_snapshot(app);
  app.model.find_habit(habit)->cycle_mark(day);
  submit_current_edit(app);
}

void delete_habit(WorkspaceApp& app, RecordId habit) {
  if (app.model.find_habit(habit) == nullptr) return;
  take_undo_snapshot(app);
  remove_habit_by_id(app.model.habits, habit);
  submit_current_edit(app);
}

std::optional<Date> previous_habit_days(Date last_day, std::int64_t days) { return last_day.plus_days(-days); }

std::optional<Date> next_habit_days(Date last_day, Date today, std::int64_t days) {
  const std::optional<Date> next = last_day.plus_days(days);
  if (!next) return std::nullopt;
  return *next < today ? *next : today;
}

}  // namespace planner::workspace
