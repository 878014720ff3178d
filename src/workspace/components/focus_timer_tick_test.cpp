/*
 * Tests the countdown step with frame times set by hand, first on a local plan and then against a
 * real owner. The local cases put a value in app.focus_deadline, run a frame holding only the
 * tick, and read back the timer, the plan and the session ledger. The ledger cases call its
 * functions directly. Owner cases mostly run update_workspace_results before the tick, since a
 * counted session is sent, answered and settled over several frames; they poll until the owner has
 * the count and the ledger is empty.
 */
#include "workspace/components/focus_timer_tick.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "workspace/app_update.h"
#include "workspace/components/edit_submission.h"
#include "workspace/components/focus_sessions.h"
#include "workspace/components/undo.h"
#include "workspace/native/headless_frames.h"
#include "workspace/testing/connected_app.h"
#include "workspace/testing/plan_steps.h"

namespace planner::workspace {
namespace {

using std::chrono::seconds;

// One frame at `now` that runs the tick only.
void tick_at(HeadlessFrames& frames, WorkspaceApp& app, Clock::time_point now) {
  // The time has to be set before the frame runs, because the tick counts from the frame's time.
  frames.set_frame_time(now);
  frames.frame([&](GuiContext& context) { focus_timer_tick(app, context); });
}

// A running focus phase of a local plan (as in screenshot mode) tied to one task.
struct LocalTimer {
  HeadlessFrames frames;
  WorkspaceApp app;
  RecordId task = 0;
  // Base of the frame times in a test. Cases add offsets to it instead of sleeping, so an hour can
  // pass between two calls.
  Clock::time_point t0 = Clock::now();

  // The settings go into the model before the reset, which takes the length of the first phase
  // from them. The remaining seconds are therefore valid before any tick, and run_out_phase relies
  // on that.
  explicit LocalTimer(TimerSettings settings = {}) {
    set_confirmed_aside(app);
    app.model.timer = settings;
    task = *app.model.add_task("Write report", std::nullopt, std::nullopt, false);
    app.timer_task = task;
    app.focus_timer.reset(app.model.timer);
  }
  // Runs the current phase out: starts it at `t0` and ticks once at its end.
  void run_out_phase() {
    // Moving `t0` to the deadline makes the tick land exactly on it and lets calls follow one
    // another: a 25-minute focus phase ends at 1500 seconds, and the next call starts the break
    // from there.
    app.focus_deadline = t0 + seconds(static_cast<seconds::rep>(app.focus_timer.remaining_seconds));
    t0 = *app.focus_deadline;
    tick_at(frames, app, t0);
    if (!app.focus_deadline) app.focus_deadline = t0;  // started again at once
  }
  // Needs the task to be in the plan still, as the lookup is dereferenced unchecked.
  std::uint32_t sessions() const { return app.model.find_task(task)->focus_sessions; }
};

TEST(FocusTimerTickTest, CountsDownInWholeSecondsRoundedUpAndDoesNothingWhenStopped) {
  LocalTimer timer;
  // 1.5 seconds left shows as 2. After 600 ms, 0.9 seconds are left and show as 1, so a running
  // phase does not show zero early.
  timer.app.focus_deadline = timer.t0 + std::chrono::milliseconds(1500);
  tick_at(timer.frames, timer.app, timer.t0);
  EXPECT_EQ(timer.app.focus_timer.remaining_seconds, 2u);
  tick_at(timer.frames, timer.app, timer.t0 + std::chrono::milliseconds(600));
  EXPECT_EQ(timer.app.focus_timer.remaining_seconds, 1u);
  EXPECT_EQ(timer.sessions(), 0u);

  // No deadline means the timer is stopped. A frame an hour later must then leave the whole timer
  // as it was, not only its seconds.
  timer.app.focus_deadline.reset();
  const FocusTimer stopped = timer.app.focus_timer;
  tick_at(timer.frames, timer.app, timer.t0 + seconds(3600));
  EXPECT_EQ(timer.app.focus_timer, stopped);
  EXPECT_EQ(timer.sessions(), 0u);
}

// `every` is the number of focus phases up to a long break. With 4, the first three are followed
// by short breaks and the fourth by the long one; with 0, each focus phase leads to a long break,
// just as with 1.
TEST(FocusTimerTickTest, PhasesFollowTheSettings) {
  struct Case {
    const char* what;
    TimerSettings settings;
    std::vector<TimerPhase> phases;  // after each phase that runs out, from the first focus
    std::uint64_t first_break_seconds;
  };
  auto settings = [](std::uint32_t work, std::uint32_t every) {
    TimerSettings s;
    s.work = work;
    s.every = every;
    return s;
  };
  const TimerSettings defaults;
  const std::uint64_t short_seconds = 60ull * defaults.short_break;
  const std::uint64_t long_seconds = 60ull * defaults.long_break;
  const std::vector<Case> cases = {
      {"every 4",
       settings(25, 4),
       {TimerPhase::ShortBreak, TimerPhase::Focus, TimerPhase::ShortBreak, TimerPhase::Focus, TimerPhase::ShortBreak,
        TimerPhase::Focus, TimerPhase::LongBreak, TimerPhase::Focus},
       short_seconds},
      {"every 0 counts as 1",
       settings(25, 0),
       {TimerPhase::LongBreak, TimerPhase::Focus, TimerPhase::LongBreak},
       long_seconds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalTimer timer(c.settings);
    for (std::size_t i = 0; i < c.phases.size(); ++i) {
      timer.run_out_phase();
      EXPECT_EQ(timer.app.focus_timer.phase, c.phases[i]) << "after phase " << i;
      // The tick fell exactly on the deadline, so the first break must still show its full length.
      if (i == 0) {
        EXPECT_EQ(timer.app.focus_timer.remaining_seconds, c.first_break_seconds);
      }
    }
    // Only the focus phases counted, both in the timer and for the task.
    EXPECT_EQ(timer.app.focus_timer.completed_sessions, (c.phases.size() + 1) / 2);
    EXPECT_EQ(timer.sessions(), (c.phases.size() + 1) / 2);
  }
}

TEST(FocusTimerTickTest, PhaseLengthsAreCappedAndNeverZero) {
  // Minutes set against seconds expected: 500 is cut to 180 minutes, 0 is raised to one minute,
  // and 25 is kept.
  const std::vector<std::pair<std::uint32_t, std::uint64_t>> cases = {{500, 180 * 60}, {0, 60}, {25, 25 * 60}};
  for (const auto& [work, expected] : cases) {
    TimerSettings settings;
    settings.work = work;
    LocalTimer timer(settings);
    // Checked after the reset and again after a full round, because the limits must hold both for
    // the first focus phase and for one reached by a tick.
    EXPECT_EQ(timer.app.focus_timer.remaining_seconds, expected) << work;
    timer.run_out_phase();  // to the break
    timer.run_out_phase();  // back to focus
    EXPECT_EQ(timer.app.focus_timer.phase, TimerPhase::Focus);
    EXPECT_EQ(timer.app.focus_timer.remaining_seconds, expected) << work;
  }
}

TEST(FocusTimerTickTest, WithoutAutoStartEachPhaseStopsShowingTheNextInFull) {
  TimerSettings settings;
  settings.auto_start = false;
  LocalTimer timer(settings);
  // The remaining seconds still show a whole focus phase here; the deadline alone decides that it
  // is over.
  timer.app.focus_deadline = timer.t0;
  tick_at(timer.frames, timer.app, timer.t0);
  EXPECT_FALSE(timer.app.focus_deadline);
  EXPECT_EQ(timer.app.focus_timer.phase, TimerPhase::ShortBreak);
  EXPECT_EQ(timer.app.focus_timer.remaining_seconds, 60ull * settings.short_break);

  // Started again, the break runs out and stops before a full focus phase.
  timer.app.focus_deadline = timer.t0 + seconds(1);
  // One second past the deadline. The lateness must not be taken off the focus phase shown next.
  tick_at(timer.frames, timer.app, timer.t0 + seconds(2));
  EXPECT_FALSE(timer.app.focus_deadline);
  EXPECT_EQ(timer.app.focus_timer.phase, TimerPhase::Focus);
  EXPECT_EQ(timer.app.focus_timer.remaining_seconds, 60ull * settings.work);
  EXPECT_EQ(timer.sessions(), 1u);

  // With auto-start the next phase runs from the instant of the tick.
  timer.app.model.timer.auto_start = true;
  timer.app.focus_deadline = timer.t0 + seconds(3);
  tick_at(timer.frames, timer.app, timer.t0 + seconds(5));
  ASSERT_TRUE(timer.app.focus_deadline);
  // The focus phase was due at 3 seconds but ticked at 5. The break is counted from 5, so it keeps
  // its full length instead of losing two seconds.
  EXPECT_EQ(*timer.app.focus_deadline, timer.t0 + seconds(5) + seconds(60ll * settings.short_break));
}

TEST(FocusTimerTickTest, BreaksAndMissingTasksNeverCount) {
  struct Case {
    const char* what;
    TimerPhase phase;
    bool task_set;
    bool task_deleted;
    TimerPhase next;
  };
  const std::vector<Case> cases = {
      {"a break with a task", TimerPhase::ShortBreak, true, false, TimerPhase::Focus},
      {"a long break with a task", TimerPhase::LongBreak, true, false, TimerPhase::Focus},
      {"a break without a task", TimerPhase::ShortBreak, false, false, TimerPhase::Focus},
      {"focus without a task", TimerPhase::Focus, false, false, TimerPhase::ShortBreak},
      {"focus with a deleted task", TimerPhase::Focus, true, true, TimerPhase::ShortBreak},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalTimer timer;
    const Task kept = *timer.app.model.find_task(timer.task);
    if (!c.task_set) timer.app.timer_task.reset();
    if (c.task_deleted) timer.app.model.tasks.clear();
    // The phase is set directly, so a long break can be tested without running the focus phases
    // before it.
    timer.app.focus_timer.phase = c.phase;
    // Taken after the task is removed, so that a difference can only come from the tick.
    const Plan before = timer.app.model;
    timer.app.focus_deadline = timer.t0;
    tick_at(timer.frames, timer.app, timer.t0);
    EXPECT_EQ(timer.app.focus_timer.phase, c.next);
    EXPECT_EQ(timer.app.model, before);
    EXPECT_TRUE(timer.app.focus_sessions.empty());
    EXPECT_EQ(kept.focus_sessions, 0u);
  }
}

// A confirmed answer clears the ledger, an unknown outcome keeps the sessions in flight but
// awaiting a read, and a plain failure puts them back among the owed ones.
TEST(FocusSessionsAnswerTest, ALateAnswerSettlesOrOwesTheSessions) {
  struct Case {
    bool confirmed;
    bool unknown;
    FocusSessionLedger after;
  };
  // Two sessions of task 7.
  const OwedFocusSessions sent{7, 2};
  const std::vector<Case> cases = {
      {true, false, {}},
      {false, true, {{}, FocusSessionsInFlight{sent, 3, FocusSessionsInFlight::Awaiting::Read}}},
      {false, false, {{sent}, std::nullopt}},
  };
  for (const Case& c : cases) {
    WorkspaceApp app;
    app.focus_sessions.in_flight = FocusSessionsInFlight{sent, 3, FocusSessionsInFlight::Awaiting::Answer};
    take_focus_sessions_answer(app, c.confirmed, c.unknown);
    EXPECT_EQ(app.focus_sessions, c.after) << c.confirmed << c.unknown;
  }
  // An answer of another save leaves sessions awaiting a read alone.
  WorkspaceApp app;
  // With both flags false, sessions awaiting an answer would become owed again, as in the third
  // case above. Here a read still has to decide, and owing them now could count them twice.
  app.focus_sessions.in_flight = FocusSessionsInFlight{sent, 3, FocusSessionsInFlight::Awaiting::Read};
  const FocusSessionLedger before = app.focus_sessions;
  take_focus_sessions_answer(app, false, false);
  EXPECT_EQ(app.focus_sessions, before);
}

TEST(FocusSessionLedgerTest, OwedSessionsAddUpPerTaskAndSaturate) {
  FocusSessionLedger ledger;
  ledger.owe(1, 1);
  ledger.owe(2, 1);
  ledger.owe(1, 1);
  // A task owed twice keeps one entry, and entries stay in the order in which their tasks were
  // first owed.
  EXPECT_EQ(ledger.owed, (std::vector<OwedFocusSessions>{{1, 2}, {2, 1}}));
  // Task 2 already has 1, so plain 32-bit addition would wrap to 0 and lose its sessions.
  ledger.owe(2, std::numeric_limits<std::uint32_t>::max());
  EXPECT_EQ(ledger.owed[1].count, std::numeric_limits<std::uint32_t>::max());
}

// Against a real owner: the sessions arrive there exactly once.
class FocusTimerOwnerTest : public ConnectedAppTest {
 protected:
  void SetUp() override {
    ConnectedAppTest::SetUp();
    // A fatal assertion in the base only returns from the base's own SetUp, so this one has to
    // stop by itself.
    if (HasFatalFailure()) return;
    set_confirmed_aside(app);
    task = *app.model.add_task("Write report", std::nullopt, std::nullopt, false);
    // The owner must have the task before a session can be counted on it there.
    ASSERT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::saved());
    app.timer_task = task;
    app.focus_timer.reset(app.model.timer);
  }

  // A full frame at the real time: the workspace results, then the tick.
  void tick_frame(std::optional<Clock::time_point> at = std::nullopt) {
    // A test passes `at` to end a phase at an exact instant; the other frames use the real time.
    frames.set_frame_time(at.value_or(Clock::now()));
    frames.frame([&](GuiContext& context) {
      // Results come first, so that the tick's settling of owed sessions sees the answers and
      // reads taken in this frame.
      update_workspace_results(app, context);
      focus_timer_tick(app, context);
    });
  }
  // Runs a frame before each check and pauses between frames so that the owner's replies can
  // arrive. Gives up after 20 seconds.
  bool ticks_until(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + seconds(20);
    while (Clock::now() < deadline) {
      tick_frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // None when the plan cannot be read or lacks the task. That equals no count, so a poll simply
  // goes on.
  std::optional<std::uint32_t> owner_sessions() const {
    const auto plan = owner_plan();
    if (!plan) return std::nullopt;
    const Task* found = plan->find_task(task);
    return found ? std::optional(found->focus_sessions) : std::nullopt;
  }
  // Whether the owner holds `count` sessions, everything is settled, and it stays so for a
  // few more frames.
  bool settled_at(std::uint32_t count) {
    if (!ticks_until([&] { return owner_sessions() == count && app.focus_sessions.empty(); })) return false;
    // A session sent twice would reach the owner only after the first had settled; the ten further
    // frames give it time to show.
    for (int i = 0; i < 10; ++i) {
      tick_frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return owner_sessions() == count && app.focus_sessions.empty() &&
           app.model.find_task(task)->focus_sessions == count;
  }

  RecordId task = 0;
};

TEST_F(FocusTimerOwnerTest, AFocusPhaseRunningOutCountsOnceAtTheOwner) {
  const Clock::time_point end = Clock::now();
  app.focus_deadline = end;
  const Marker before = link().confirmed.marker;
  tick_frame(end);
  // The second frame has the same time as the first. The phase has already moved on, so it must
  // not be counted again.
  tick_frame(end);
  EXPECT_EQ(app.focus_timer.phase, TimerPhase::ShortBreak);
  EXPECT_EQ(app.focus_timer.completed_sessions, 1u);
  // A counted session is not an edit that the user can undo.
  EXPECT_FALSE(app.undo);
  EXPECT_TRUE(settled_at(1));
  EXPECT_NE(link().confirmed.marker, before);
}

TEST_F(FocusTimerOwnerTest, ATimerTaskDeletedElsewhereIsSkippedAndThePhaseAdvances) {
  set_confirmed_aside(app);
  app.model.tasks.clear();  // gone from the window's plan as after a read
  const Marker before = link().confirmed.marker;
  const Clock::time_point end = Clock::now();
  app.focus_deadline = end;
  tick_frame(end);
  EXPECT_EQ(app.focus_timer.phase, TimerPhase::ShortBreak);
  // Nothing owed, no new marker and no running job together show that no save was even tried.
  EXPECT_TRUE(app.focus_sessions.empty());
  EXPECT_EQ(link().confirmed.marker, before);
  EXPECT_FALSE(link().action_job);
}

TEST_F(FocusTimerOwnerTest, ASessionEndingDuringASlowSaveArrivesOnceItSettles) {
  // With the owner stopped, the save below stays pending and the phase ends while it is under way.
  stop_owner();
  snapshot_before_change(app);
  (void)app.model.add_task("Buy milk", std::nullopt, std::nullopt, false);
  ASSERT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::pending());

  const Clock::time_point end = Clock::now();
  app.focus_deadline = end;
  tick_frame(end);
  EXPECT_EQ(app.focus_timer.phase, TimerPhase::ShortBreak);
  // The session waits as owed instead of being sent beside the running save, and the user gets no
  // notice about it.
  EXPECT_EQ(app.focus_sessions.owed, (std::vector<OwedFocusSessions>{{task, 1}}));
  EXPECT_FALSE(app.notice);

  // The save is still unanswered when the owner goes on: its answer is a late one.
  ASSERT_TRUE(link().action_job);
  continue_owner();
  EXPECT_TRUE(settled_at(1));
  const auto plan = owner_plan();
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->tasks.size(), 2u);  // the slow save is kept too
}

TEST_F(FocusTimerOwnerTest, ASessionWhoseOwnSaveIsLateCountsOnceWhenTheAnswerComes) {
  stop_owner();
  const Clock::time_point end = Clock::now();
  app.focus_deadline = end;
  tick_frame(end);
  // No other save is under way here, so the session is sent in the frame that ends the phase and
  // is in flight rather than owed.
  ASSERT_TRUE(app.focus_sessions.in_flight);
  EXPECT_EQ(app.focus_sessions.in_flight->awaiting, FocusSessionsInFlight::Awaiting::Answer);
  // The save is still unanswered when the owner goes on: its answer is a late one.
  ASSERT_TRUE(link().action_job);
  continue_owner();
  EXPECT_TRUE(settled_at(1));
}

TEST_F(FocusTimerOwnerTest, ARefusedSessionSaveIsCountedOnceOnTheReReadPlan) {
  ASSERT_TRUE(
      change_elsewhere([](Plan& plan) { (void)plan.add_task("Elsewhere", std::nullopt, std::nullopt, false); }));
  const Clock::time_point end = Clock::now();
  app.focus_deadline = end;
  // The tick alone, before the change event is taken: the save is based on the old marker.
  frames.set_frame_time(end);
  frames.frame([&](GuiContext& context) { focus_timer_tick(app, context); });
  // The owner refused the save for its old marker. The session is owed again, to be counted on the
  // plan as re-read.
  EXPECT_EQ(app.focus_sessions.owed, (std::vector<OwedFocusSessions>{{task, 1}}));

  EXPECT_TRUE(settled_at(1));
  const auto plan = owner_plan();
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->tasks.size(), 2u);
}

TEST_F(FocusTimerOwnerTest, AnUnknownOutcomeIsDecidedByTheNextConfirmedRead) {
  struct Case {
    const char* what;
    std::uint32_t at_owner;  // what the owner holds when the outcome is unknown
  };
  for (const Case& c : {Case{"the save went through", 1}, Case{"the save was lost", 0}}) {
    SCOPED_TRACE(c.what);
    // Read anew for each case, as the first leaves its session behind: it goes from 0 to 1, the
    // second from 1 to 2.
    const std::uint32_t start = *owner_sessions();
    ASSERT_TRUE(change_elsewhere([&](Plan& plan) { plan.find_task(task)->focus_sessions = start + c.at_owner; }));
    // `start` is the count from before the save. A read showing one more means that the session
    // arrived; a read still showing `start` means that it was lost and has to be sent again.
    app.focus_sessions.in_flight = FocusSessionsInFlight{{task, 1}, start, FocusSessionsInFlight::Awaiting::Read};
    link().save_state = SaveState::OutcomeUnknown;
    // Makes the read due at once, so the following frames can decide the outcome.
    link().read_due = Clock::now();
    EXPECT_TRUE(settled_at(start + 1));
  }
}

}  // namespace
}  // namespace planner::workspace
