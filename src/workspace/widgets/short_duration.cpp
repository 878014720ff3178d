/*
 * Splits the minutes into hours and a remainder and leaves out a part that is zero, except that 0
 * itself is written in minutes.
 */
#include "workspace/widgets/short_duration.h"

#include "model/language.h"

namespace planner::workspace {

std::string format_duration_short(std::uint64_t minutes) {
  const std::string hour = bilingual("ч", "h");
  const std::string minute = bilingual("м", "m");
  if (minutes < 60) return std::to_string(minutes) + minute;
  const std::uint64_t hours = minutes / 60;
  const std::uint64_t rest = minutes % 60;
  // 120 gives 2 and 0, so only the hours are written; 1500 gives 25h, as there is no unit above
  // hours.
  if (rest == 0) return std::to_string(hours) + hour;
  return std::to_string(hours) + hour + " " + std::to_string(rest) + minute;
}

}  // namespace planner::workspace
