#pragma once
// Edits of record lists that keep the order of the records that stay.

#include <vector>

#include "model/habit.h"
#include "model/project.h"
#include "model/record_id.h"
#include "model/task.h"

namespace planner::workspace {

// Removes the checklist items whose title is empty after trimming Unicode white space;
// the others keep their untrimmed titles and done marks.
void drop_blank_checklist_items(std::vector<ChecklistItem>& checklist);

void remove_habit_by_id(std::vector<Habit>& habits, RecordId id);
void remove_project_by_id(std::vector<Project>& projects, RecordId id);

// Owned copies of the tasks, in order.
std::vector<Task> clone_task_list(const std::vector<const Task*>& tasks);

}  // namespace planner::workspace
