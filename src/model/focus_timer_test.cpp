/*
 * Checks the focus timer's phase lengths, break order, count and labels. Settings are built from
 * plain numbers, so a test can also pass values outside the allowed ranges. The break order is
 * tested by running a timer through many focus phases and comparing the recorded breaks with a
 * list worked out separately from the phase number.
 */
#include "model/focus_timer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "model/language.h"

namespace planner {
namespace {

TimerSettings settings(std::uint32_t work, std::uint32_t short_break, std::uint32_t long_break, std::uint32_t every) {
  return TimerSettings{work, short_break, long_break, every, true};
}

TEST(FocusTimerTest, PhaseLengthsAreCappedAndNeverEmpty) {
  // The 0 for work is read as 1 minute, hence 60 seconds, and 500 is cut to 180 minutes, hence
  // 10800.
  const TimerSettings s = settings(0, 500, 180, 4);
  EXPECT_EQ(phase_length_seconds(s, TimerPhase::Focus), 60u);
  EXPECT_EQ(phase_length_seconds(s, TimerPhase::ShortBreak), 10800u);
  EXPECT_EQ(phase_length_seconds(s, TimerPhase::LongBreak), 10800u);
  EXPECT_EQ(phase_length_seconds(settings(1, 1, 181, 4), TimerPhase::LongBreak), 10800u);
  EXPECT_EQ(phase_length_seconds(settings(25, 5, 15, 4), TimerPhase::ShortBreak), 300u);
}

// The breaks that follow the first `focus_phases` focus phases; true for a long break.
std::vector<bool> breaks(std::uint32_t every, int focus_phases) {
  const TimerSettings s = settings(25, 5, 15, every);
  FocusTimer timer;
  timer.reset(s);
  std::vector<bool> result;
  for (int i = 0; i < focus_phases; ++i) {
    EXPECT_EQ(timer.phase, TimerPhase::Focus);
    timer.next_phase(s);
    EXPECT_EQ(timer.completed_sessions, static_cast<std::uint32_t>(i + 1));
    result.push_back(timer.phase == TimerPhase::LongBreak);
    // 15 minutes make 900 seconds and 5 minutes make 300, so the clock must agree with the kind of
    // break just recorded.
    EXPECT_EQ(timer.remaining_seconds, result.back() ? 900u : 300u);
    timer.next_phase(s);  // the break ends; the count stays
    EXPECT_EQ(timer.completed_sessions, static_cast<std::uint32_t>(i + 1));
    EXPECT_EQ(timer.remaining_seconds, 1500u);
  }
  return result;
}

std::vector<bool> long_every(int n, int count) {
  std::vector<bool> result;
  for (int i = 1; i <= count; ++i) result.push_back(i % n == 0);
  return result;
}

TEST(FocusTimerTest, LongBreakIntervals) {
  EXPECT_EQ(breaks(4, 8), long_every(4, 8));  // focus, short ×3, long, and again
  EXPECT_EQ(breaks(1, 3), long_every(1, 3));
  // An interval of 0 is read as 1, so each break is long.
  EXPECT_EQ(breaks(0, 3), long_every(1, 3));
  // 51 and 1000 both fall back to 50; 100 phases are enough to see the long break at the 50th and
  // the 100th.
  EXPECT_EQ(breaks(51, 100), long_every(50, 100));
  EXPECT_EQ(breaks(1000, 100), long_every(50, 100));
  EXPECT_EQ(breaks(50, 100), long_every(50, 100));
}

TEST(FocusTimerTest, CompletedSessionsSaturate) {
  const TimerSettings s = settings(25, 5, 15, 4);
  // One below the maximum, so the first focus phase to end reaches it and the next would overflow.
  FocusTimer timer{0, std::numeric_limits<std::uint32_t>::max() - 1, TimerPhase::Focus};
  timer.next_phase(s);
  EXPECT_EQ(timer.completed_sessions, std::numeric_limits<std::uint32_t>::max());
  EXPECT_EQ(timer.phase, TimerPhase::ShortBreak);  // 4294967295 is not a multiple of 4
  // This call ends the break; the one after it ends another focus phase, and the count must stay
  // put.
  timer.next_phase(s);
  timer.next_phase(s);
  EXPECT_EQ(timer.completed_sessions, std::numeric_limits<std::uint32_t>::max());
}

TEST(FocusTimerTest, ResetAndRestart) {
  const TimerSettings s = settings(30, 5, 20, 2);
  FocusTimer timer{7, 9, TimerPhase::LongBreak};
  // The 7 leftover seconds give way to 20 minutes, 1200 seconds, while the count of 9 survives.
  timer.restart_phase(s);
  EXPECT_EQ(timer, (FocusTimer{1200, 9, TimerPhase::LongBreak}));
  timer.reset(s);
  EXPECT_EQ(timer, (FocusTimer{1800, 0, TimerPhase::Focus}));
}

TEST(FocusTimerTest, PhaseLabels) {
  apply_language(Language::English);
  EXPECT_STREQ(timer_phase_label(TimerPhase::ShortBreak), "Short break");
  EXPECT_STREQ(timer_phase_label(TimerPhase::LongBreak), "Long break");
  apply_language(Language::Russian);
  EXPECT_STREQ(timer_phase_label(TimerPhase::Focus), "Фокус");
  EXPECT_STREQ(timer_phase_label(TimerPhase::LongBreak), "Длинный перерыв");
  // The language flag is shared by the whole process, so it is put back to English for later
  // tests.
  apply_language(Language::English);
}

}  // namespace
}  // namespace planner
