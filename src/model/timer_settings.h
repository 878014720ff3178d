#pragma once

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

}  // namespace planner
