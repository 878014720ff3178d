/*
 * Pads hours, minutes, days and months to two digits and joins them into short fixed forms.
 */
#include "workspace/planning/clock_text.h"

namespace planner::workspace {

std::string two_digit_text(std::uint32_t value) {
  // Only the last two digits count, so 105 gives "05".
  const std::uint32_t low = value % 100;
  return {static_cast<char>('0' + low / 10), static_cast<char>('0' + low % 10)};
}

std::string hours_minutes_text(TimeOfDay time) {
  return two_digit_text(time.hour()) + ":" + two_digit_text(time.minute());
}

std::string day_month_text(Date date) { return two_digit_text(date.day()) + "." + two_digit_text(date.month()); }

}  // namespace planner::workspace
