/*
 * Defines the vector-copying methods of three record types through one shared clone_into, so
 * project.h can declare its method without including model/clone_into.h.
 */
#include "model/clone_into.h"
#include "model/habit.h"
#include "model/project.h"
#include "model/task.h"

namespace planner {

void Task::clone_into_vec(const std::vector<Task>& source, std::vector<Task>& target) { clone_into(source, target); }
void Project::clone_into_vec(const std::vector<Project>& source, std::vector<Project>& target) {
  clone_into(source, target);
}
void Habit::clone_into_vec(const std::vector<Habit>& source, std::vector<Habit>& target) { clone_into(source, target); }

}  // namespace planner
