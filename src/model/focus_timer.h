#pragma once
// The focus timer's phases: focus, then short breaks, with a long break every few focus phases.
// The timer lives in the desktop program's memory only; it is never stored.

#include <cstdint>

#include "model/timer_settings.h"

namespace planner {

enum class TimerPhase : std::uint8_t { Focus, ShortBreak, LongBreak };

// The phase's length in seconds: its minutes setting capped at 180, and 0 read as 1 minute.
std::uint64_t phase_length_seconds(const TimerSettings& settings, TimerPhase phase);

struct FocusTimer {
  std::uint64_t remaining_seconds = 0;
  std::uint32_t completed_sessions = 0;  // focus phases completed since the last reset
  TimerPhase phase = TimerPhase::Focus;

  bool operator==(const FocusTimer&) const = default;

  // Starts over: a full focus phase and no completed sessions.
  void reset(const TimerSettings& settings);
  // Sets the current phase back to its full length; phase and count stay.
  void restart_phase(const TimerSettings& settings);
  // The phase after the one that just ran out: a break after focus (long when the completed
  // count is a multiple of `every`, read within 1..50), focus after a break.
  void next_phase(const TimerSettings& settings);
};

// The phase's name in the current language.
const char* timer_phase_label(TimerPhase phase);

}  // namespace planner
