#pragma once
// The calendar's filter, kept for the whole run of the window (not saved with the plan).

#include "workspace/planning/list_filters.h"

namespace planner::workspace {

struct CalendarFilter {
  // "Show completed".
  bool show_completed = true;
  CalendarProjectFilter project;

  bool operator==(const CalendarFilter&) const = default;
};

}  // namespace planner::workspace
