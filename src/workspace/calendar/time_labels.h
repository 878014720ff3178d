#pragma once
// The calendar's compact time texts: an estimate in hours and minutes, and the span of a
// timed task.

#include <cstdint>
#include <string>

#include "model/task.h"

namespace planner::workspace {

// "45m", "1h", "1h 1m" (Russian "45 мин", "1 ч", "1 ч 1 мин") in the interface language.
std::string format_duration_minutes(std::uint32_t minutes);

// "09:00–09:30", or "23:30–01.06 · 01:00" when the estimate ends on a later date, or the
// start alone without an estimate (or when its end would leave the calendar). Empty for a
// task without a start date or a time of day.
std::string task_time_range_label(const Task& task);

}  // namespace planner::workspace
