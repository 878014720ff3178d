#pragma once
// The fixed numeric forms of times and dates that the window shows.

#include <cstdint>
#include <string>

#include "base/date.h"

namespace planner::workspace {

// A number below 100 with a leading zero: "05".
std::string two_digit_text(std::uint32_t value);
// "%H:%M": "09:05".
std::string hours_minutes_text(TimeOfDay time);
// "%d.%m": "05.03".
std::string day_month_text(Date date);

}  // namespace planner::workspace
