#pragma once
// The day's task search: what is typed, the day a picked task goes to, and whether the
// search field is to take keyboard focus on the next frame.

#include <string>
#include <vector>

#include "base/date.h"
#include "model/task.h"
#include "workspace/planning/keyed_cache.h"

namespace planner::workspace {

struct TaskSearch {
  std::string query;
  Date day;
  bool focus_request = false;

  bool operator==(const TaskSearch&) const = default;
};

// The search's candidates, kept while the plan, the query and the day stay the same: every
// task's texts are lower-cased to find them.
struct TaskSearchKey {
  PlanStamp plan;
  std::string query;
  Date day;

  bool operator==(const TaskSearchKey&) const = default;
};
using TaskSearchCandidates = KeyedCache<TaskSearchKey, std::vector<const Task*>>;

}  // namespace planner::workspace
