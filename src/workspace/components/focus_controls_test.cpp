/*
 * Checks the panel's values and the button actions together with the real tick. The tests pass
 * chosen times to headless frames instead of waiting, so 100 seconds go by in one call. Most set
 * app.focus_deadline directly or through the start button, tick, and then read the timer or the
 * panel.
 */
#include "workspace/components/focus_controls.h"

#include <gtest/gtest.h>

#include <chrono>

#include "workspace/components/focus_timer_tick.h"
#include "workspace/native/headless_frames.h"
#include "workspace/planning/testing/language_scope.h"

namespace planner::workspace {
namespace {

using std::chrono::seconds;

class FocusControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { app.focus_timer.reset(app.model.timer); }
  void tick_at(Clock::time_point now) {
    // The tick takes its time from the frame, so this has to come before the frame runs.
    frames.set_frame_time(now);
    frames.frame([&](GuiContext& context) { focus_timer_tick(app, context); });
  }

  LanguageScope english{Language::English};
  HeadlessFrames frames;
  WorkspaceApp app;
  Clock::time_point t0 = Clock::now();
};

TEST_F(FocusControlsTest, ANewTimerShowsAFullFocusPhaseWithNoTask) {
  const FocusPanel panel = focus_panel(app);
  EXPECT_EQ(panel.time_text, "25:00");
  EXPECT_EQ(panel.ring_fraction, 1.0f);
  EXPECT_EQ(panel.phase_text, "Focus");
  EXPECT_EQ(panel.start_text, "Start");
  EXPECT_EQ(panel.task_picker->text, "No task");
  EXPECT_EQ(panel.completed_text, "Completed sessions: 0");

  // The label follows the deadline alone; no tick is needed.
  app.focus_deadline = t0;
  EXPECT_EQ(focus_panel(app).start_text, "Pause");
}

TEST_F(FocusControlsTest, CountdownTextsAndCappedLengths) {
  struct Case {
    std::uint32_t work;
    const char* shown;
  };
  // Lengths are in minutes and are held between 1 and 180, so 200 shows as 180 and 0 as 1.
  for (const Case& c : {Case{200, "180:00"}, Case{0, "01:00"}, Case{25, "25:00"}}) {
    app.model.timer.work = c.work;
    // The remaining seconds are a copy, which a new length in the model does not change by itself.
    app.focus_timer.reset(app.model.timer);
    EXPECT_EQ(focus_panel(app).time_text, c.shown) << c.work;
  }
  EXPECT_EQ(countdown_text(0), "00:00");
  EXPECT_EQ(countdown_text(61), "01:01");
  EXPECT_EQ(countdown_text(100 * 60 + 5), "100:05");
}

TEST_F(FocusControlsTest, StartCountsDownTheNextPhaseAfterAStopWithoutAutoStart) {
  app.model.timer.auto_start = false;
  // A deadline equal to the frame time has already run out, so the tick at t0 ends the focus phase
  // at once.
  app.focus_deadline = t0;
  tick_at(t0);
  ASSERT_FALSE(app.focus_deadline);
  const std::uint64_t full_break = app.focus_timer.remaining_seconds;
  EXPECT_EQ(focus_panel(app).start_text, "Start");

  // The break ends at t0 + 10 + full_break, so the tick at t0 + 11 leaves full_break - 1; the ten
  // stopped seconds cost nothing.
  start_or_pause_focus_timer(app, t0 + seconds(10));
  tick_at(t0 + seconds(11));
  EXPECT_EQ(app.focus_timer.phase, TimerPhase::ShortBreak);
  EXPECT_EQ(app.focus_timer.remaining_seconds, full_break - 1);
}

TEST_F(FocusControlsTest, PauseKeepsTheSecondsAndStartResumesFromThem) {
  start_or_pause_focus_timer(app, t0);
  tick_at(t0 + seconds(100));
  EXPECT_EQ(app.focus_timer.remaining_seconds, 25u * 60 - 100);
  start_or_pause_focus_timer(app, t0 + seconds(100));
  EXPECT_FALSE(app.focus_deadline);
  tick_at(t0 + seconds(500));  // paused: nothing moves
  EXPECT_EQ(app.focus_timer.remaining_seconds, 25u * 60 - 100);

  // The new deadline is t0 + 500 + 1400 = t0 + 1900, so ten seconds later 1390 are left, which is
  // 1500 - 110.
  start_or_pause_focus_timer(app, t0 + seconds(500));
  tick_at(t0 + seconds(510));
  EXPECT_EQ(app.focus_timer.remaining_seconds, 25u * 60 - 110);
}

TEST_F(FocusControlsTest, ResetDuringABreakRestartsTheBreakAndKeepsTheCount) {
  app.focus_deadline = t0;
  tick_at(t0);  // focus ran out: a short break runs
  // Auto-start is left on here, so the break is already running and loses 30 seconds that the
  // reset has to give back.
  tick_at(t0 + seconds(30));
  ASSERT_EQ(app.focus_timer.phase, TimerPhase::ShortBreak);
  reset_focus_timer(app);
  EXPECT_FALSE(app.focus_deadline);
  EXPECT_EQ(app.focus_timer.phase, TimerPhase::ShortBreak);
  EXPECT_EQ(app.focus_timer.remaining_seconds, 60ull * app.model.timer.short_break);
  EXPECT_EQ(app.focus_timer.completed_sessions, 1u);
}

TEST_F(FocusControlsTest, ThePickerOffersOpenTasksOnly) {
  EXPECT_EQ(focus_panel(app).task_picker->entries, (PickerEntries<std::optional<RecordId>>{{"No task", std::nullopt}}));

  const RecordId open = *app.model.add_task("Open", std::nullopt, std::nullopt, false);
  const RecordId done = *app.model.add_task("Done", std::nullopt, std::nullopt, false);
  app.model.find_task(done)->completed = true;
  const PickerEntries<std::optional<RecordId>> expected = {{"No task", std::nullopt}, {"Open", open}};
  // The first call filled the picker's cache with "No task" alone, so this also needs the key to
  // change with the plan.
  EXPECT_EQ(focus_panel(app).task_picker->entries, expected);

  // Only the timer's task changes here, which must be enough to rebuild the text.
  app.timer_task = open;
  EXPECT_EQ(focus_panel(app).task_picker->text, "Open");
}

}  // namespace
}  // namespace planner::workspace
