#pragma once

#include <vector>

#include "commands/task_info.h"
#include "model/task.h"

namespace planner {

// The order of the command interface's task lists: by start, then time (absent first),
// open before completed, priority High to Low, identifier.
bool before_in_list_order(const Task& a, const Task& b);

// Sorts `places` into list order, tasks equal in it keeping their order. Each task's fields
// are read once, so that the sort itself does not go back to tasks spread over the plan.
void sort_in_list_order(std::vector<const Task*>& places);

// The views of the tasks that `keep` accepts, in list order.
template <typename Keep>
std::vector<TaskInfo> listed_tasks(const std::vector<Task>& tasks, Keep&& keep) {
  std::vector<const Task*> kept;
  for (const Task& task : tasks)
    if (keep(task)) kept.push_back(&task);
  sort_in_list_order(kept);
  std::vector<TaskInfo> infos;
  infos.reserve(kept.size());
  for (const Task* task : kept) infos.push_back(task_info_of(*task));
  return infos;
}

}  // namespace planner
