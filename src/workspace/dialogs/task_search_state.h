#pragma once
// The day's task search: what is typed, the day a picked task goes to, and whether the
// search field is to take keyboard focus on the next frame.

#include <string>

#include "base/date.h"

namespace planner::workspace {

struct TaskSearch {
  std::string query;
  Date day;
  bool focus_request = false;

  bool operator==(const TaskSearch&) const = default;
};

}  // namespace planner::workspace
