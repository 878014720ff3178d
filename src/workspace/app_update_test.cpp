/*
 * Drives whole frames of the program without a real window and checks what each one does with the
 * replies and events waiting for it. The ConnectedApp tests start from a link to a scripted owner,
 * put hand-held jobs into the link, send a reply and run a frame; the frame's fixed order (action
 * reply, events, read reply, next read) decides what is visible afterwards. The FirstConnection
 * tests start without a link and follow the opening job through failure, retry and being dropped,
 * two of them against a real profile.
 */
#include "workspace/app_update.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "client/owner_client.h"
#include "tests/support/owner_processes.h"
#include "workspace/app/status_texts.h"
#include "workspace/connecting_screen.h"
#include "workspace/native/headless_frames.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/awaited_threads.h"
#include "workspace/testing/manual_job.h"
#include "workspace/testing/owner_profile.h"
#include "workspace/testing/scripted_owner.h"

namespace planner::workspace {
namespace {

using testing::ManualJob;
using testing::marker_of;
using testing::ScriptedOwner;

// Builds a plan whose single task has the given id and title; the rest of the plan and the task
// keep their defaults.
Plan plan_with_task(RecordId id, const std::string& title) {
  Plan plan;
  Task task;
  task.id = id;
  task.title = title;
  plan.tasks.push_back(task);
  return plan;
}

// An app connected to a scripted owner, its events sent by the test.
class ConnectedApp : public ::testing::Test {
 protected:
  // The scripted owner and the link start with the same marker, generation and plan. No read is
  // therefore due until a test sends an event, finishes a job or changes the owner's state.
  ConnectedApp() {
    owner_->set_state(kConfirmed, kGeneration, plan_with_task(1, "confirmed"));
    auto [sender, receiver] = make_channel<WorkspaceEvent>();
    events_.emplace(std::move(sender));
    SyncStatus status;
    status.generation = kGeneration;
    take_link(app_, WorkerLink(Versioned<Plan>{kConfirmed, plan_with_task(1, "confirmed")}, status, std::move(receiver),
                               owner_, StopOnDrop(), frames_.context().repaint_handle()));
    // Reads started by a frame run on threads that the fixture waits for.
    app_.services.start_thread = threads_.starter();
  }

  void frame() {
    frames_.frame([&](GuiContext& context) { app_update(app_, context); });
  }
  // Frames until `done` or ten seconds.
  bool frames_until(const std::function<bool()>& done) {
    return planner::testing::eventually(
        [&] {
          frame();
          return done();
        },
        std::chrono::seconds(10));
  }
  WorkerLink& link() { return *app_.link; }

  static constexpr std::uint64_t kGeneration = 4;
  inline static const Marker kConfirmed = marker_of(1, 10);

  HeadlessFrames frames_;
  std::shared_ptr<ScriptedOwner> owner_ = std::make_shared<ScriptedOwner>();
  // Optional because the channel is made inside the constructor's body, after the members are
  // initialized.
  std::optional<Sender<WorkspaceEvent>> events_;
  WorkspaceApp app_;
  // Declared last and so destroyed first, while the app and the scripted owner that running jobs
  // may use still exist.
  AwaitedThreads threads_;
};

TEST_F(ConnectedApp, TheWindowsOwnStateCausesNoReadButAnotherGenerationDoes) {
  // These changes equal link.known(), so the event is taken and sets no read_due.
  events_->send(Changed{Changes{kConfirmed, kGeneration}});
  frame();
  EXPECT_FALSE(link().read_job.has_value());
  EXPECT_FALSE(link().read_due.has_value());

  // The marker stays the same and the generation goes from 4 to 5. That alone makes the changes
  // differ from the known ones, while the read job compares markers and so skips the plan.
  owner_->set_state(kConfirmed, kGeneration + 1, plan_with_task(1, "confirmed"));
  events_->send(Changed{Changes{kConfirmed, kGeneration + 1}});
  frame();
  // take_change_events sets read_due to the frame's time, and start_due_read, later in the same
  // frame, finds it due.
  ASSERT_TRUE(link().read_job.has_value()) << "the status changed: read at once";
  ASSERT_TRUE(frames_until([&] { return !link().read_job.has_value(); }));
  EXPECT_EQ(link().sync_status.generation, kGeneration + 1);
  EXPECT_EQ(owner_->status_calls.load(), 1);
  EXPECT_EQ(owner_->desktop_calls.load(), 0) << "same marker, no forced read: the plan is not downloaded";
}

TEST_F(ConnectedApp, AFailedWaitIsShownAndReadsAgain) {
  // A failed wait may have hidden a change, so besides showing its text the frame reads the
  // workspace at once.
  events_->send(WaitFailed{"the owner went away"});
  frame();
  EXPECT_EQ(app_.notice, "the owner went away");
  EXPECT_TRUE(link().read_job.has_value());
}

TEST_F(ConnectedApp, AReadOverlappingASaveReplyIsDroppedAndRunAgain) {
  ManualJob<ConfirmedRead> read;
  ManualJob<SaveOutcome> save;
  // Both jobs are in flight, with the test holding their sending ends, so it decides which reply
  // arrives in which frame.
  link().read_job = ReadJob{std::move(*read.job), false};
  link().action_job = std::move(*save.job);
  link().save_state = SaveState::OutcomeUnknown;

  save.sender->send(SaveOutcome(SaveConfirmed{}));
  // The action's reply marks the running read stale and asks for a new one. The new one cannot
  // start yet, because a read job is still held.
  frame();
  ASSERT_TRUE(link().read_job.has_value());
  EXPECT_TRUE(link().read_job->stale);
  EXPECT_EQ(link().save_state, SaveState::Reading);

  // The read answers with a plan that may predate the save: it is not adopted.
  read.sender->send(
      ConfirmedRead{SyncStatus{}, Versioned<Plan>{marker_of(9, 99), plan_with_task(2, "older")}, std::nullopt});
  // The stale reply is thrown away unread and read_due is set to now, which start_due_read acts on
  // in this frame.
  frame();
  EXPECT_EQ(app_.model.tasks.at(0).title, "confirmed");
  ASSERT_TRUE(link().read_job.has_value()) << "a new read replaces it in the same frame";
  EXPECT_FALSE(link().read_job->stale);
  // A successful read that is not stale sets the state to Idle. The owner's marker still equals
  // the confirmed one, so the single download counted below comes from force, not from a change.
  ASSERT_TRUE(frames_until([&] { return link().save_state == SaveState::Idle; }));
  EXPECT_EQ(owner_->desktop_calls.load(), 1) << "forced while the save state was not idle";
}

TEST_F(ConnectedApp, EverySaveOutcomeLeavesItsNoticeInBothLanguages) {
  struct Case {
    SaveOutcome outcome;
    const char* russian;
    const char* english;
  };
  const Case cases[] = {
      {SaveConfirmed{}, "Запись подтверждена. Проверьте сохранённую версию.",
       "Save confirmed. Review the saved version."},
      {VersionChoiceSaved{}, "Выбор версии сохранён.", "Version choice saved."},
      {SyncRequested{}, "Синхронизация запрошена.", "Sync requested."},
      {PlanCopySaved{}, "Копия плана сохранена.", "Plan copy saved."},
      {SavedPairChanged{}, "Сохранённая пара изменилась. Проверьте обновлённую строку и повторите экспорт.",
       "Saved pair changed. Review the refreshed row and retry the export."},
  };
  for (const Language language : {Language::Russian, Language::English}) {
    LanguageScope scope(language);
    for (const Case& c : cases) {
      ManualJob<SaveOutcome> action;
      link().action_job = std::move(*action.job);
      // The previous round's frame left a read running. Without this reset the check for a started
      // read could be met by that old job.
      link().read_job.reset();
      action.sender->send(c.outcome);
      frame();
      EXPECT_EQ(app_.notice, language == Language::Russian ? c.russian : c.english);
      EXPECT_FALSE(link().action_job.has_value());
      EXPECT_TRUE(link().read_job.has_value()) << "every reply asks for a confirmed read";
    }
  }
}

TEST_F(ConnectedApp, AnUnknownOutcomeKeepsTheSaveStateAndAClosedChannelIsOne) {
  LanguageScope english(Language::English);
  link().save_state = SaveState::OutcomeUnknown;
  {
    // Leaving this block destroys the sending end with nothing sent, which the receiver reports as
    // an unknown outcome.
    ManualJob<SaveOutcome> action;
    link().action_job = std::move(*action.job);
  }  // the job's thread ended without replying
  frame();
  EXPECT_EQ(app_.notice, "unknown outcome, read the workspace before retrying: workspace worker exited");
  // An unknown outcome is no answer, so the state is not moved on to Reading; edits stay held
  // until a read settles what happened.
  EXPECT_EQ(link().save_state, SaveState::OutcomeUnknown);
  EXPECT_EQ(save_status_text(app_, Clock::now()), "Save outcome unknown. Waiting for the confirmed workspace.");

  ManualJob<SaveOutcome> refused;
  link().action_job = std::move(*refused.job);
  // Drops the read started by the first frame, so the second frame has the refusal alone to work
  // on.
  link().read_job.reset();
  // A conflict is a definite answer: the save was not stored. The state may leave OutcomeUnknown,
  // but goes to Reading and not to Idle, since the confirmed plan has still to be read.
  refused.sender->send(err(LocalError::conflict(marker_of(3, 3))));
  frame();
  EXPECT_EQ(app_.notice, "workspace changed since it was read");
  EXPECT_EQ(link().save_state, SaveState::Reading) << "an answer came";
}

// A version choice's answer decides how long edits stay held: an accepted (or perhaps
// accepted) one until the forced read, a refused one not at all; other actions hold nothing.
TEST_F(ConnectedApp, AVersionChoiceHoldsEditsUntilTheReadOnlyWhenTheOwnerMayHaveTakenIt) {
  struct Case {
    const char* name;
    bool resolves;
    JobReply<SaveOutcome> reply;
    SaveState after;
  };
  const Case cases[] = {
      {"accepted", true, SaveOutcome(VersionChoiceSaved{}), SaveState::Reading},
      {"answer lost", true, err(LocalError::unknown_outcome("connection reset")), SaveState::OutcomeUnknown},
      {"refused", true, err(LocalError::conflict(marker_of(3, 3))), SaveState::Idle},
      {"owner unreachable", true, err(LocalError::unavailable("no owner")), SaveState::Idle},
      {"sync requested", false, SaveOutcome(SyncRequested{}), SaveState::Idle},
      {"export answer lost", false, err(LocalError::unknown_outcome("connection reset")), SaveState::Idle},
  };
  for (const Case& c : cases) {
    link().save_state = SaveState::Idle;
    link().read_job.reset();
    ManualJob<SaveOutcome> action;
    link().action_job = std::move(*action.job);
    // This flag separates the rows: a lost answer with it set gives OutcomeUnknown, while the same
    // lost answer without it leaves Idle.
    link().action_resolves = c.resolves;
    action.sender->send(c.reply);
    frame();
    // The frame has also started a read, but replies are taken before a read is started, so that
    // read cannot have ended the hold yet.
    EXPECT_EQ(link().save_state, c.after) << c.name;
    // The flag belongs to one action and is cleared with its reply; left set, it would make the
    // next action's answer hold edits as well.
    EXPECT_FALSE(link().action_resolves) << c.name;
    ASSERT_TRUE(link().read_job.has_value()) << c.name;
    ASSERT_TRUE(frames_until([&] { return !link().read_job.has_value(); })) << c.name;
    EXPECT_EQ(link().save_state, SaveState::Idle) << c.name << ": a confirmed read ends every hold";
  }
}

TEST_F(ConnectedApp, ANewSnapshotIsAdoptedAndTheConfirmedOneLeavesThePlanAlone) {
  app_.undo = keep_plan(plan_with_task(1, "before"));
  app_.selected_task = 1;
  app_.timer_task = 1;
  link().save_state = SaveState::Reading;

  ManualJob<ConfirmedRead> same;
  link().read_job = ReadJob{std::move(*same.job), false};
  // Comes before the edit, so that the confirmed plan is kept apart from the model and the two can
  // differ.
  set_confirmed_aside(app_);
  app_.model.tasks.at(0).title = "edited here";
  // The reply has the marker already confirmed, so its plan is not adopted: the local edit and the
  // undo plan survive, and the save state still becomes Idle.
  same.sender->send(
      ConfirmedRead{SyncStatus{}, Versioned<Plan>{kConfirmed, plan_with_task(1, "confirmed")}, std::nullopt});
  frame();
  EXPECT_EQ(app_.model.tasks.at(0).title, "edited here");
  EXPECT_TRUE(app_.undo);
  EXPECT_EQ(link().save_state, SaveState::Idle);

  ManualJob<ConfirmedRead> newer;
  link().read_job = ReadJob{std::move(*newer.job), false};
  const Marker next = marker_of(1, 11);
  Plan elsewhere = plan_with_task(2, "made elsewhere");
  // The new plan holds task 2 and task 1, so the selected task 1 is still found although it is no
  // longer first.
  elsewhere.tasks.push_back(plan_with_task(1, "kept").tasks[0]);
  // An undo plan is kept while undo_base equals the arriving marker. Here the base is the old
  // marker and the arriving one is newer, so both are dropped.
  link().undo_base = kConfirmed;
  // No task has id 7 in the new plan, so adopting it must clear the timer's task.
  app_.timer_task = 7;
  newer.sender->send(ConfirmedRead{SyncStatus{}, Versioned<Plan>{next, elsewhere}, std::nullopt});
  frame();
  EXPECT_EQ(app_.model, elsewhere);
  EXPECT_EQ(link().confirmed.marker, next);
  EXPECT_FALSE(link().confirmed.aside) << "the plan read is shown and held once";
  EXPECT_FALSE(app_.undo);
  EXPECT_FALSE(link().undo_base.has_value());
  EXPECT_EQ(app_.selected_task, RecordId{1}) << "its task still exists";
  EXPECT_FALSE(app_.timer_task.has_value()) << "its task is gone";
}

TEST_F(ConnectedApp, AFailedReadIsShownAndRepeatedASecondLater) {
  ManualJob<ConfirmedRead> read;
  link().read_job = ReadJob{std::move(*read.job), false};
  read.sender->send(err(LocalError::unavailable("no answer")));
  const auto now = Clock::now();
  // Due times are counted from the frame's time, so fixing it makes the one-second pause exact
  // without waiting for it.
  frames_.set_frame_time(now);
  frame();
  EXPECT_EQ(app_.notice, "no answer");
  EXPECT_FALSE(link().read_job.has_value());
  ASSERT_TRUE(link().read_due.has_value());
  EXPECT_EQ(*link().read_due, now + std::chrono::seconds(1));
  // One millisecond short of the due time nothing starts; at exactly one second the read does,
  // since a due time equal to now counts as reached.
  frames_.set_frame_time(now + std::chrono::milliseconds(999));
  frame();
  EXPECT_FALSE(link().read_job.has_value());
  frames_.set_frame_time(now + std::chrono::seconds(1));
  frame();
  EXPECT_TRUE(link().read_job.has_value());
}

TEST_F(ConnectedApp, AReadPlanIsShownWithTheSidebarSummaryItsJobBuiltForTheSameDayOnly) {
  app_.today = Date::ymd(2026, 7, 1);
  for (const bool same_day : {true, false}) {
    SCOPED_TRACE(same_day ? "same day" : "another day");
    ManualJob<ConfirmedRead> read;
    link().read_job = ReadJob{std::move(*read.job), false};
    const Plan plan = plan_with_task(2, "elsewhere");
    SidebarSummary summary = summarize_for_sidebar(plan.tasks, app_.today);
    // Tells the summary kept from one built again.
    summary.counts.inbox = 42;
    // A summary dated the next day must not be shown for today, so the app has to build its own.
    if (!same_day) summary.today = *app_.today.succ();
    // Each round needs a marker the link does not hold yet; with a repeated one the plan would
    // count as unchanged and the summary would not be looked at.
    const Marker marker = marker_of(same_day ? 2 : 3, 20);
    read.sender->send(ConfirmedRead{link().sync_status, Versioned<Plan>{marker, plan}, summary});
    // Runs the results half of the frame alone, as the check concerns what taking the read's reply
    // left behind.
    frames_.frame([&](GuiContext& context) { (void)update_workspace_results(app_, context); });
    ASSERT_FALSE(link().read_job.has_value());
    ASSERT_EQ(link().confirmed.marker, marker);
    // 42 can come from nowhere but the job's summary, while one built again counts the plan's
    // single task and gives 1.
    EXPECT_EQ(sidebar_summary(app_)->counts.inbox, same_day ? 42u : 1u);
  }
}

TEST_F(ConnectedApp, TheStatusLineFollowsTheWorkInFlight) {
  LanguageScope english(Language::English);
  const auto now = Clock::now();
  EXPECT_EQ(save_status_text(app_, now), std::nullopt);
  link().save_state = SaveState::Reading;
  EXPECT_EQ(save_status_text(app_, now), "Reading the confirmed workspace.");
  link().save_state = SaveState::Idle;

  // The job is given its start time, so the delay of the status line can be checked to the
  // nanosecond: hidden at 99,999,999 ns, shown at 100 ms.
  ManualJob<ConfirmedRead> read(now);
  link().read_job = ReadJob{std::move(*read.job), false};
  EXPECT_EQ(save_status_text(app_, now + std::chrono::nanoseconds(99'999'999)), std::nullopt);
  EXPECT_EQ(save_status_text(app_, now + std::chrono::milliseconds(100)), "Waiting for the workspace owner.");
  ManualJob<SaveOutcome> action(now);
  link().action_job = std::move(*action.job);
  // An action shows the line at once, without the delay a read has: at this moment the read alone
  // would still show nothing.
  EXPECT_EQ(save_status_text(app_, now), "Waiting for the workspace owner.");

  app_.link.reset();
  EXPECT_EQ(save_status_text(app_, now), std::nullopt);
}

TEST(DraftNoticeText, RefusalsSayWhyAndTheRestThatTheDraftStays) {
  LanguageScope russian(Language::Russian);
  // A refusal brings its own text, shown as it stands; the other outcomes take theirs from the
  // current language.
  EXPECT_EQ(draft_notice_text(SubmitOutcome::refused("Нет идентификаторов")), "Нет идентификаторов");
  EXPECT_EQ(draft_notice_text(SubmitOutcome::pending()), "Запись не подтверждена. Черновик сохранён.");
  LanguageScope english(Language::English);
  EXPECT_EQ(draft_notice_text(SubmitOutcome::not_saved()), "Save was not confirmed. Your draft is still open.");
}

TEST(ConnectingScreen, ItsTextsInBothLanguages) {
  {
    LanguageScope russian(Language::Russian);
    const ConnectingScreen screen = connecting_screen(std::string("занято"), true);
    EXPECT_EQ(screen.heading, "Подключение к плану");
    EXPECT_EQ(screen.unavailable, "План недоступен.");
    EXPECT_EQ(screen.reason, "занято");
    EXPECT_EQ(screen.retry_label, "Повторить");
  }
  LanguageScope english(Language::English);
  // With no failure so far and no retry pending the heading stands alone and the three optional
  // texts are empty.
  EXPECT_EQ(connecting_screen(std::nullopt, false),
            (ConnectingScreen{"Connecting to workspace", std::nullopt, std::nullopt, std::nullopt}));
  EXPECT_EQ(connecting_screen(std::string("locked"), true).unavailable, "Workspace unavailable.");
  EXPECT_EQ(connecting_screen(std::string("locked"), true).retry_label, "Retry");
}

TEST(FirstConnection, AFailureIsShownAndRetriedEverySecond) {
  HeadlessFrames frames;
  // Atomic because the opener counts on job threads while the test reads here.
  std::atomic<int> attempts{0};
  // Awaited before what the attempts count in goes.
  AwaitedThreads threads;
  AppStartup startup;
  startup.services.start_thread = threads.starter();
  startup.services.open_owner = [&](const StopFlag&) -> Result<SharedOwner, LocalError> {
    attempts.fetch_add(1);
    return err(LocalError::profile_locked());
  };
  // Creating the app already starts the first attempt, before any frame has run.
  WorkspaceApp app = workspace_app_new(frames.context(), startup);
  ASSERT_TRUE(std::holds_alternative<OpeningLink>(app.open_job));
  const auto update = [&](GuiContext& context) { app_update(app, context); };

  // The frame that takes the failure sets the text and the waiting state together, so once the
  // text is there the retry time can be read.
  ASSERT_TRUE(planner::testing::eventually([&] {
    frames.frame(update);
    return app.load_text.has_value();
  }));
  EXPECT_EQ(app.load_text, "workspace is locked by another process");
  const auto* waiting = std::get_if<OpenJobWaiting>(&app.open_job);
  ASSERT_NE(waiting, nullptr);
  const auto retry_at = waiting->retry_at;

  // The two frames stand on either side of the limit: one millisecond early the app keeps waiting,
  // and at retry_at itself it starts a new job.
  frames.set_frame_time(retry_at - std::chrono::milliseconds(1));
  frames.frame(update);
  EXPECT_TRUE(std::holds_alternative<OpenJobWaiting>(app.open_job));
  frames.set_frame_time(retry_at);
  frames.frame(update);
  EXPECT_TRUE(std::holds_alternative<OpeningLink>(app.open_job));
  // The frame merely starts the thread, so the second attempt is counted some time later and has
  // to be waited for.
  EXPECT_TRUE(planner::testing::eventually([&] { return attempts.load() == 2; }));
  EXPECT_FALSE(app.link.has_value());
}

}  // namespace
}  // namespace planner::workspace

namespace planner::workspace {
namespace {

TEST(FirstConnection, ALockedProfileIsRetriedOnceASecondAndConnectsOnceFree) {
  // Awaited last: the owner, ended before, ends the link's Wait.
  AwaitedThreads threads;
  testing::OwnerProfile profile;
  std::filesystem::create_directories(profile.profile());
  // Another process holds the profile lock without serving the profile.
  const pid_t holder = planner::testing::start_program(
      "/usr/bin/flock", {"--exclusive", "--no-fork", profile.profile() + "/workspace.lock", "sleep", "60"},
      "/dev/null");
  ASSERT_GT(holder, 0);
  ASSERT_TRUE(
      planner::testing::eventually([&] { return std::filesystem::exists(profile.profile() + "/workspace.lock"); }));

  HeadlessFrames frames;
  // When each attempt started and ended. Shared with the attempts themselves, which may
  // still run when a failed assertion leaves the test.
  struct Attempts {
    std::mutex mutex;
    std::vector<std::pair<Clock::time_point, Clock::time_point>> spans;
  };
  const auto recorded = std::make_shared<Attempts>();
  std::mutex& mutex = recorded->mutex;
  auto& attempts = recorded->spans;
  AppStartup startup;
  startup.services.start_thread = threads.starter();
  const OwnerOpener real = profile.opener();
  // Captures the record by shared pointer and the opener by value, so an attempt on another thread
  // needs nothing from the test's stack.
  startup.services.open_owner = [recorded, real](const StopFlag& closing) {
    const auto started = Clock::now();
    auto opened = real(closing);
    // Locked after the opener returns, so a slow attempt does not keep the test from reading the
    // earlier ones.
    std::lock_guard lock(recorded->mutex);
    recorded->spans.emplace_back(started, Clock::now());
    return opened;
  };
  WorkspaceApp app = workspace_app_new(frames.context(), startup);
  const auto update = [&](GuiContext& context) { app_update(app, context); };
  // The slowest frame: the app sees an attempt's end only in a frame and times the pause from
  // that frame's start (a sanitized build's first frames take half a second).
  Clock::duration slowest_frame{};
  // Runs real-time frames about 10 ms apart until the condition holds, giving true, or until the
  // span is over, giving false. It also keeps the longest frame seen, which the pause check needs.
  const auto run_for = [&](std::chrono::milliseconds span, const std::function<bool()>& until) {
    const auto end = Clock::now() + span;
    while (Clock::now() < end) {
      const auto frame_start = Clock::now();
      frames.frame(update);
      slowest_frame = std::max(slowest_frame, Clock::now() - frame_start);
      if (until()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  };

  // The condition never holds, so this runs the full five seconds and collects the attempts made
  // while the profile is locked.
  run_for(std::chrono::seconds(5), [] { return false; });
  Clock::duration longest{};
  {
    std::lock_guard lock(mutex);
    ASSERT_GE(attempts.size(), 2u);
    for (std::size_t at = 0; at < attempts.size(); ++at) {
      longest = std::max(longest, attempts[at].second - attempts[at].first);
      if (at == 0) continue;
      // A second after the failure was seen, so at most a frame earlier than a second after it
      // ended.
      const auto pause = attempts[at].first - attempts[at - 1].second;
      // Example: with a slowest frame of 500 ms, a pause down to 450 ms is accepted, because the
      // attempt may end just after the frame that reports it began.
      EXPECT_GT(pause, std::chrono::milliseconds(950) - slowest_frame) << at;
      EXPECT_LT(pause, std::chrono::milliseconds(1500)) << at;
    }
    // Once a second: never more than six attempts in five seconds, and no fewer than the
    // slowest attempt leaves room for (a loaded or sanitized machine starts and refuses slowly).
    EXPECT_LE(attempts.size(), 6u);
    // The division is between whole numbers: with attempts that take almost no time 5000 / 1500
    // asks for 3, and with a longest attempt of one second 5000 / 2500 asks for 2.
    EXPECT_GE(attempts.size(),
              static_cast<std::size_t>(std::chrono::seconds(5) / (std::chrono::milliseconds(1500) + longest)));
  }
  EXPECT_EQ(app.load_text, "workspace is locked by another process");
  EXPECT_FALSE(app.link.has_value());

  ::kill(holder, SIGKILL);
  // The lock is free once the holder has really exited, so the time is taken after this wait.
  planner::testing::wait_for_exit(holder);
  const auto freed = Clock::now();
  EXPECT_TRUE(run_for(std::chrono::seconds(20), [&] { return app.link.has_value(); }));
  // The attempt under way may still meet the lock; the one after it connects.
  EXPECT_LT(Clock::now() - freed, std::chrono::milliseconds(1500) + 2 * longest);
  // The failure text from the locked period is cleared in the frame that takes the link.
  EXPECT_FALSE(app.load_text.has_value());
}

// The window goes away while its first connection is still being made: the job, reaching
// the profile only then, starts no owner for it.
TEST(FirstConnection, AnOpenJobDroppedBeforeItConnectsStartsNoOwner) {
  // Awaited last: the job ends before the profile goes.
  AwaitedThreads threads;
  testing::OwnerProfile profile;
  HeadlessFrames frames;
  // Holds the opener back until the app is gone, which fixes the order the test is about.
  std::promise<void> dropped;
  // Held by shared pointer because a promise cannot be copied, while the opener that captures it
  // is copied along with the services.
  const auto reached = std::make_shared<std::promise<std::string>>();
  std::future<std::string> reached_text = reached->get_future();
  AppStartup startup;
  startup.services.start_thread = threads.starter();
  startup.services.open_owner = [after_drop = dropped.get_future().share(), reached,
                                 real = profile.opener()](const StopFlag& closing) {
    after_drop.wait();
    auto opened = real(closing);
    reached->set_value(opened.ok() ? std::string("connected") : opened.error().display());
    return opened;
  };
  WorkspaceApp app = workspace_app_new(frames.context(), startup);
  EXPECT_TRUE(std::holds_alternative<OpeningLink>(app.open_job));
  // Replacing the app destroys its OpeningLink, which sets the stop flag. This must come before
  // dropped is set, or the opener could run with the flag still clear.
  app = WorkspaceApp{};
  dropped.set_value();

  ASSERT_EQ(reached_text.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  // The closing text shows that the opener gave up because of the flag and not through some other
  // failure.
  EXPECT_EQ(reached_text.get(), LocalError::unavailable(kClientClosingText).display());
  // The opener reports its result before the job has ended, so the job is waited for before the
  // profile is searched for owners.
  threads.await_all();
  EXPECT_TRUE(profile.owners().empty());
}

}  // namespace
}  // namespace planner::workspace
