#pragma once
// What the Calendar keeps between frames: its anchor date (which the Timeline follows too),
// its mode and its filter.

#include "base/date.h"
#include "workspace/app/calendar_filter.h"
#include "workspace/planning/calendar_dates.h"

namespace planner::workspace {

struct CalendarState {
  Date day;
  CalendarMode mode = CalendarMode::Month;
  CalendarFilter filter;
};

}  // namespace planner::workspace
