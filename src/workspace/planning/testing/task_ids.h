#pragma once
// Tests: the identifiers of a task list, in order, for comparing orders at a glance.

#include <vector>

#include "model/task.h"

namespace planner::workspace {

inline std::vector<RecordId> task_ids(const std::vector<Task>& tasks) {
  std::vector<RecordId> ids;
  ids.reserve(tasks.size());
  for (const Task& task : tasks) ids.push_back(task.id);
  return ids;
}

inline std::vector<RecordId> task_ids(const std::vector<const Task*>& tasks) {
  std::vector<RecordId> ids;
  ids.reserve(tasks.size());
  for (const Task* task : tasks) ids.push_back(task->id);
  return ids;
}

}  // namespace planner::workspace
