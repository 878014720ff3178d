/*
 * Hands out record identifiers and appends new tasks, projects, habits and board columns to the
 * plan. Each creator allocates first and returns on failure before it appends, which keeps a
 * failed call free of side effects.
 */
#include <algorithm>

#include "model/language.h"
#include "model/plan.h"

namespace planner {

const char* ids_exhausted_text() {
  return bilingual("В плане закончились доступные идентификаторы.", "No more IDs are available in this plan.");
}

RecordId Plan::allocation_candidate() const {
  // The reminders' term is at least 1, so identifier 0 is never handed out.
  RecordId candidate = std::max<RecordId>(next_id, 1);
  // Reminders push the candidate past their task's identifier whether or not such a task exists.
  // The test for the maximum avoids adding 1 to it.
  for (const Reminder& reminder : reminders)
    candidate = std::max(candidate, reminder.task_id == kMaxRecordId ? kMaxRecordId : reminder.task_id + 1);
  // The floor itself may be handed out: counter 5 with floor 100 gives 100, while a reminder for
  // 100 would give 101.
  if (local_id_floor) candidate = std::max(candidate, *local_id_floor);
  return candidate;
}

Result<RecordId, IdsExhausted> Plan::allocate_id() {
  const RecordId candidate = allocation_candidate();
  // The maximum is held back, so the counter can always stand one above the last identifier given.
  if (candidate == kMaxRecordId) return err(IdsExhausted{});
  next_id = candidate + 1;
  return candidate;
}

Result<RecordId, IdsExhausted> Plan::add_task(std::string title, std::optional<RecordId> project,
                                              std::optional<Date> start, bool event) {
  auto id = allocate_id();
  if (!id) return id;
  Task task;
  task.id = *id;
  task.title = std::move(title);
  // Stored as given, with no check that the project exists.
  task.project = project;
  task.start = start;
  task.event = event;
  tasks.push_back(std::move(task));
  return id;
}

Result<RecordId, IdsExhausted> Plan::insert_project(std::string name, std::optional<RecordId> parent) {
  auto id = allocate_id();
  if (!id) return id;
  projects.push_back(Project{*id, std::move(name), {}, parent});
  return id;
}

Result<RecordId, IdsExhausted> Plan::add_project(std::string name) { return insert_project(std::move(name), {}); }

Result<RecordId, IdsExhausted> Plan::add_subproject(std::string name, RecordId parent) {
  std::optional<RecordId> existing;
  // An unknown parent is dropped and the project is created without one, so no dangling link is
  // stored.
  if (find_project(parent) != nullptr) existing = parent;
  return insert_project(std::move(name), existing);
}

Result<RecordId, IdsExhausted> Plan::add_habit(std::string name) {
  auto id = allocate_id();
  if (!id) return id;
  habits.push_back(Habit{*id, std::move(name), {}, {}});
  return id;
}

Result<RecordId, IdsExhausted> Plan::add_board_column(std::string name) {
  auto id = allocate_id();
  if (!id) return id;
  board_columns.push_back(CustomBoardColumn{*id, std::move(name)});
  return id;
}

}  // namespace planner
