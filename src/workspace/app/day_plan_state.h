#pragma once
// The Today list's day plan card: whether it is unfolded, and the day plan it shows.

#include <optional>

#include "workspace/app/day_plan_schedule.h"

namespace planner::workspace {

struct DayPlanState {
  bool open = true;
  // Today's day plan, built when the Today list needs it; emptied whenever the visible plan
  // is replaced and whenever an edit is submitted.
  std::optional<DayPlanSchedule> schedule_cache;
};

}  // namespace planner::workspace
