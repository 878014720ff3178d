/*
 * Filters record lists in place and copies task lists. Removal by identifier takes out every match
 * and leaves the list unchanged when there is none.
 */
#include "workspace/planning/list_edits.h"

#include <algorithm>

#include "base/text.h"

namespace planner::workspace {

void drop_blank_checklist_items(std::vector<ChecklistItem>& checklist) {
  std::erase_if(checklist, [](const ChecklistItem& item) { return !trimmed_non_empty(item.title); });
}

void remove_habit_by_id(std::vector<Habit>& habits, RecordId id) {
  std::erase_if(habits, [&](const Habit& habit) { return habit.id == id; });
}

void remove_project_by_id(std::vector<Project>& projects, RecordId id) {
  std::erase_if(projects, [&](const Project& project) { return project.id == id; });
}

// Each pointer is dereferenced, so none may be null. Later changes to the originals do not reach
// the copies.
std::vector<Task> clone_task_list(const std::vector<const Task*>& tasks) {
  std::vector<Task> copies;
  copies.reserve(tasks.size());
  for (const Task* task : tasks) copies.push_back(*task);
  return copies;
}

}  // namespace planner::workspace
