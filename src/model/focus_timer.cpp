/*
 * Steps a focus timer through its phases. The phase is set first and the remaining time computed
 * from it, so a reset or phase change starts a full phase. Settings are passed into each call and
 * not kept, so changed minutes show at the next reset, restart or phase change.
 */
#include "model/focus_timer.h"

#include <limits>

#include "model/language.h"

namespace planner {

std::uint64_t phase_length_seconds(const TimerSettings& settings, TimerPhase phase) {
  std::uint32_t minutes = settings.work;
  if (phase == TimerPhase::ShortBreak) minutes = settings.short_break;
  if (phase == TimerPhase::LongBreak) minutes = settings.long_break;
  return 60 * static_cast<std::uint64_t>(timer_minutes_in_range(minutes));
}

void FocusTimer::reset(const TimerSettings& settings) {
  phase = TimerPhase::Focus;
  completed_sessions = 0;
  remaining_seconds = phase_length_seconds(settings, phase);
}

void FocusTimer::restart_phase(const TimerSettings& settings) {
  remaining_seconds = phase_length_seconds(settings, phase);
}

void FocusTimer::next_phase(const TimerSettings& settings) {
  if (phase != TimerPhase::Focus) {
    phase = TimerPhase::Focus;
  } else {
    // The count stops at its maximum; wrapping to 0 would give a long break, as 0 % every is 0.
    if (completed_sessions < std::numeric_limits<std::uint32_t>::max()) ++completed_sessions;
    // Brought to at least 1 first, because the modulo below cannot divide by 0.
    const std::uint32_t every = long_break_interval_in_range(settings.every);
    phase = completed_sessions % every == 0 ? TimerPhase::LongBreak : TimerPhase::ShortBreak;
  }
  remaining_seconds = phase_length_seconds(settings, phase);
}

const char* timer_phase_label(TimerPhase phase) {
  switch (phase) {
    case TimerPhase::Focus:
      return bilingual("Фокус", "Focus");
    case TimerPhase::ShortBreak:
      return bilingual("Короткий перерыв", "Short break");
    case TimerPhase::LongBreak:
      return bilingual("Длинный перерыв", "Long break");
  }
  return "";
}

}  // namespace planner
