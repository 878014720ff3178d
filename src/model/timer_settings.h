#pragma once

#include <algorithm>
#include <cstdint>

namespace planner {

// The focus timer's settings: minutes of each phase and focus intervals before a long break.
struct TimerSettings {
  std::uint32_t work = 25;
  std::uint32_t short_break = 5;  // "short" in the plan document
  std::uint32_t long_break = 15;  // "long" in the plan document
  std::uint32_t every = 4;
  bool auto_start = true;

  bool operator==(const TimerSettings&) const = default;
};

// The bounds every phase length and long-break interval is read within: a phase lasts 1 to
// 180 minutes, a long break comes every 1 to 50 focus phases.
inline std::uint32_t timer_minutes_in_range(std::uint32_t minutes) {
  return std::clamp<std::uint32_t>(minutes, 1, 180);
}
inline std::uint32_t long_break_interval_in_range(std::uint32_t every) {
  return std::clamp<std::uint32_t>(every, 1, 50);
}

}  // namespace planner
