#pragma once
// What the Planner keeps between frames: its day, its open quick entries and the one the
// user worked in last, and a day's task search.

#include <optional>

#include "base/date.h"
#include "workspace/app/planner_entry_state.h"
#include "workspace/app/task_search_state.h"

namespace planner::workspace {

struct PlannerState {
  // The planner's day; follows today across midnight while equal to it.
  Date selected_day;
  // The open quick entries, one at most per day.
  PlannerEntries entries;
  // The day of the entry focused or clicked last: Escape cancels that one only.
  std::optional<Date> active_entry;
  // A planner day's task search.
  std::optional<TaskSearch> task_search;
};

}  // namespace planner::workspace
