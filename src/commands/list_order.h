#pragma once

#include <algorithm>
#include <vector>

#include "commands/task_info.h"
#include "model/task.h"

namespace planner {

// The order of the command interface's task lists: by start, then time (absent first),
// open before completed, priority High to Low, identifier.
bool before_in_list_order(const Task& a, const Task& b);

// The views of the tasks that `keep` accepts, in list order.
template <typename Keep>
std::vector<TaskInfo> listed_tasks(const std::vector<Task>& tasks, Keep&& keep) {
  std::vector<const Task*> kept;
  for (const Task& task : tasks)
    if (keep(task)) kept.push_back(&task);
  std::stable_sort(kept.begin(), kept.end(), [](const Task* a, const Task* b) { return before_in_list_order(*a, *b); });
  std::vector<TaskInfo> infos;
  infos.reserve(kept.size());
  for (const Task* task : kept) infos.push_back(task_info_of(*task));
  return infos;
}

}  // namespace planner
