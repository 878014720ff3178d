/*
 * Drives clock_tick with chosen times over an in-memory disk, so that due reminders, ended events
 * and failing saves can be checked without waiting or a thread. start() puts the documents on the
 * disk and builds the state over them, and tick() runs one round and hands back what it announced.
 * What a tick has seen lives in memory_, which is carried from one tick to the next, so the order
 * of the ticks within a test matters. The later fixture adds a sync journal and checks what a tick
 * records there beside the plan.
 */
#include "owner/clock/clock_thread.h"

#include <gtest/gtest.h>

#include "owner/owner_dispatch.h"
#include "owner/state/testing/memory_profile_files.h"
#include "sync/shared_snapshot.h"

namespace planner {
namespace {

using testing::kOrigin;
using testing::MemoryDisk;
using testing::state_over;

// at() puts its times on this day and the plan's tasks carry the same date, so the time of day
// alone decides what is due.
const Date kToday = Date::ymd(2026, 3, 2);

DateTime at(int hour, int minute, int second = 0) {
  return DateTime{kToday, TimeOfDay::hms(static_cast<std::uint32_t>(hour), static_cast<std::uint32_t>(minute),
                                         static_cast<std::uint32_t>(second))};
}

// A plan with a reminding task at 10:00 and, when asked, an event that ends at 09:00.
Plan plan_with_reminder(bool with_event = false) {
  Plan plan;
  auto id = plan.add_task("Call", std::nullopt, kToday, false);
  Task* task = plan.find_task(*id);
  task->time = TimeOfDay::hms(10, 0);
  task->reminder = true;
  if (with_event) {
    auto event = plan.add_task("Meeting", std::nullopt, kToday, true);
    plan.find_task(*event)->time = TimeOfDay::hms(9, 0);
  }
  return plan;
}

class ClockTickTest : public ::testing::Test {
 protected:
  void start(Plan plan, SyncSetting setting = SyncSetting::off(), SyncFields fields = {},
             std::optional<SyncJournal> journal = std::nullopt) {
    // The disk is filled before the state is built over it. memory_ is left alone, so a test that
    // calls start() twice has to reset it itself.
    disk_->workspace = WorkspaceDocument{std::move(plan), std::move(fields)};
    disk_->sync = std::move(journal);
    state_ = state_over(disk_, std::move(setting));
  }
  std::vector<Reminder> tick(DateTime now) {
    // A failed tick is reported here and comes back as an empty list, so a test that expects a
    // failure calls clock_tick directly.
    auto announced = clock_tick(*state_, memory_, now);
    EXPECT_TRUE(announced.ok()) << announced.error().diagnostic();
    return announced.ok() ? std::move(announced).value() : std::vector<Reminder>{};
  }

  std::shared_ptr<MemoryDisk> disk_ = std::make_shared<MemoryDisk>();
  std::unique_ptr<OwnerState> state_;
  ClockMemory memory_;
};

// Ten seconds early nothing is committed and only the deadline is remembered; at 10:00 the
// reminder is announced and saved as sequence 1; a second later it is not repeated.
TEST_F(ClockTickTest, AReminderKnownAheadIsAnnouncedOnceWhenItComesDue) {
  start(plan_with_reminder());
  EXPECT_TRUE(tick(at(9, 59, 50)).empty());
  EXPECT_EQ(memory_.next_deadline, at(10, 0));
  EXPECT_EQ(state_->marker.sequence, 0u);

  const std::vector<Reminder> due = tick(at(10, 0));
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].title, "Call");
  EXPECT_EQ(due[0].at, at(10, 0));
  EXPECT_EQ(state_->plan().reminders.size(), 1u);
  EXPECT_EQ(state_->marker.sequence, 1u);
  // The reminder list is part of the saved plan, so disk and state have to agree after the
  // announcement.
  EXPECT_EQ(disk_->workspace->plan, state_->plan());

  EXPECT_TRUE(tick(at(10, 0, 1)).empty());
  EXPECT_EQ(state_->marker.sequence, 1u);
  // With nothing else ahead, the next deadline is the start of tomorrow.
  EXPECT_EQ(memory_.next_deadline, (DateTime{*kToday.succ(), TimeOfDay()}));
}

// Commands that touch nothing the clock looks at leave what it found standing, so the tick
// after them has nothing to ask; any other change since it looked makes it look again.
TEST_F(ClockTickTest, ChangesTheClockNeverLooksAtKeepWhatItFoundAndAnyOtherIsLookedAt) {
  start(plan_with_reminder());
  const auto execute = [&](Command command) {
    Request request{Request::ExecuteOn{std::move(command), kToday}};
    const DispatchReply reply = dispatch_request(*state_, request);
    ASSERT_TRUE(std::get<OwnerReply<CommandResult>>(reply).ok());
  };
  const auto add = [](const char* title) { return Command{Command::Create{title, {}, {}, {}, {}}}; };
  EXPECT_TRUE(tick(at(9, 0)).empty());
  // The two plain commands move the state's marker on by two, while this remembered one has to
  // stay. That shows that the tick at 9:01 did not look at the plan again.
  const Marker looked = memory_.last_marker;
  execute(add("plain"));
  execute(add("another"));
  EXPECT_TRUE(tick(at(9, 1)).empty());
  EXPECT_EQ(memory_.last_marker, looked);
  EXPECT_EQ(memory_.next_deadline, at(10, 0));

  // A second reminding task put in by a whole plan, then one more plain command.
  Plan with_second = state_->plan();
  const RecordId second = *with_second.add_task("Second call", std::nullopt, kToday, false);
  with_second.find_task(second)->time = TimeOfDay::hms(9, 30);
  with_second.find_task(second)->reminder = true;
  // The whole plan moves the marker past what the clock has looked at. The neutral note of the
  // plain command that follows starts from this newer marker, so it must not hide the 9:30
  // deadline.
  ASSERT_TRUE(state_->commit_command_plan(std::move(with_second)).ok());
  execute(add("third"));
  EXPECT_TRUE(tick(at(9, 2)).empty());
  EXPECT_EQ(memory_.last_marker, state_->marker);
  EXPECT_EQ(memory_.next_deadline, at(9, 30));

  // A command on a reminding task is looked at: once completed it no longer reminds.
  execute(Command{Command::Complete{std::to_string(second)}});
  EXPECT_TRUE(tick(at(9, 3)).empty());
  EXPECT_EQ(memory_.last_marker, state_->marker);
  // With the 9:30 task completed, the deadline goes back to the first task's 10:00.
  EXPECT_EQ(memory_.next_deadline, at(10, 0));
  const std::vector<Reminder> due = tick(at(10, 0));
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].title, "Call");
}

// The first tick has no earlier one to compare with, so a reminder five minutes past is put in the
// plan and saved, but not announced.
TEST_F(ClockTickTest, AReminderAlreadyDueAtTheFirstTickIsListedSilently) {
  start(plan_with_reminder());
  EXPECT_TRUE(tick(at(10, 5)).empty());
  EXPECT_EQ(state_->plan().reminders.size(), 1u);
  EXPECT_EQ(state_->marker.sequence, 1u);
}

TEST_F(ClockTickTest, AQuietTickChangesNothingAndANewDayIsAFullTick) {
  start(Plan{});
  EXPECT_TRUE(tick(at(12, 0)).empty());
  const ClockMemory after_first = memory_;
  const int writes = disk_->writes;
  EXPECT_TRUE(tick(at(12, 0, 30)).empty());
  EXPECT_EQ(memory_.next_deadline, after_first.next_deadline);
  EXPECT_EQ(memory_.last_date, kToday);
  EXPECT_EQ(disk_->writes, writes);

  // One second past midnight with an empty plan: the date alone has changed since the last tick.
  const DateTime tomorrow{*kToday.succ(), TimeOfDay::hms(0, 0, 1)};
  EXPECT_TRUE(tick(tomorrow).empty());
  EXPECT_EQ(memory_.last_date, tomorrow.date);
}

TEST_F(ClockTickTest, AFailedSaveKeepsTheMemorySoTheNextTickStillAnnounces) {
  start(plan_with_reminder());
  EXPECT_TRUE(tick(at(9, 59)).empty());
  const Plan plan = state_->plan();
  const Marker marker = state_->marker;
  // Fails the tick's own save, being the next write on this disk. The write after it goes through
  // again, which the tick at 10:00:01 needs.
  disk_->fail_only_write = disk_->writes + 1;
  auto failed = clock_tick(*state_, memory_, at(10, 0));
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().kind(), LocalError::Kind::Storage);
  EXPECT_EQ(state_->plan(), plan);
  EXPECT_EQ(state_->marker, marker);

  // The failed tick left the plan, the marker and memory_ as they were, so this tick still sees
  // the reminder as newly due.
  const std::vector<Reminder> due = tick(at(10, 0, 1));
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].title, "Call");
}

// A save whose new file is in place but whose directory could not be flushed counts as
// made: the tick reports the failure, and nothing of what it saved is taken back.
TEST_F(ClockTickTest, ASaveOnDiskWithAnUnflushedDirectoryStillAnnounces) {
  start(plan_with_reminder());
  EXPECT_TRUE(tick(at(9, 59)).empty());
  const Marker marker = state_->marker;
  disk_->unsynced_only_write = disk_->writes + 1;
  auto failed = clock_tick(*state_, memory_, at(10, 0));
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().kind(), LocalError::Kind::Storage);
  EXPECT_TRUE(failed.error().text().starts_with("file replaced, directory sync failed")) << failed.error().text();
  EXPECT_EQ(state_->plan().reminders.size(), 1u);
  EXPECT_NE(state_->marker, marker);
  EXPECT_EQ(disk_->workspace->plan, state_->plan());

  // The reminder is in the saved plan already but was not handed out, since that tick returned an
  // error. This tick announces it, and the one after stays quiet.
  const std::vector<Reminder> due = tick(at(10, 0, 1));
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].title, "Call");
  EXPECT_TRUE(tick(at(10, 0, 2)).empty());
}

// A verified origin whose agreed state is the plan: the clock's automatic change is
// recorded as housekeeping in sync.json.
class ClockHousekeepingTest : public ClockTickTest {
 protected:
  void start_synchronised(bool verified) {
    // One plan serves as both the workspace and the agreed base at revision 3, so the two sides do
    // not differ before the clock acts.
    const Plan plan = plan_with_reminder(true);
    Entry entry;
    entry.base = RemoteState{3, snapshot_of_plan(plan)};
    SyncFields fields;
    if (verified) fields.verified_sync_origins.insert(kOrigin);
    start(plan, testing::configured_setting(), fields, SyncJournal{{kOrigin, entry}});
  }
};

TEST_F(ClockHousekeepingTest, EndedEventsAreCompletedAndRecordedAsHousekeeping) {
  start_synchronised(true);
  EXPECT_TRUE(tick(at(9, 30)).empty());
  const Entry& entry = state_->sync_engine.entries.at(kOrigin);
  ASSERT_TRUE(entry.housekeeping.has_value());
  // The record must be the same in memory and in sync.json, and its after side must match the plan
  // saved with the event completed.
  EXPECT_EQ(disk_->sync->at(kOrigin), entry);
  EXPECT_EQ(entry.housekeeping->after, snapshot_of_plan(state_->plan()));
  EXPECT_FALSE(state_->sync_fields.legacy_before_clock.has_value());
}

TEST_F(ClockHousekeepingTest, AFailedSaveTakesTheHousekeepingRecordBack) {
  start_synchronised(true);
  const Plan plan = state_->plan();
  const Marker marker = state_->marker;
  const SyncJournal journal = state_->sync_engine.entries;
  const SyncFields fields = state_->sync_fields;
  // sync.json takes the record (write 1), workspace.json refuses the plan (write 2).
  disk_->fail_only_write = disk_->writes + 2;
  auto failed = clock_tick(*state_, memory_, at(9, 30));
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(state_->plan(), plan);
  EXPECT_EQ(state_->marker, marker);
  EXPECT_EQ(state_->sync_engine.entries, journal);
  // sync.json had taken the record in write 1, so equality here means it was written back
  // afterwards. Only write 2 fails, which lets that later write succeed.
  EXPECT_EQ(*disk_->sync, journal);
  EXPECT_EQ(state_->sync_fields, fields);
  EXPECT_EQ(disk_->workspace->plan, plan);
}

TEST_F(ClockHousekeepingTest, ASaveOnDiskWithAnUnflushedDirectoryKeepsItsRecords) {
  // With a verified origin: the housekeeping record in sync.json stays with the saved plan.
  start_synchronised(true);
  disk_->unsynced_only_write = disk_->writes + 2;
  ASSERT_FALSE(clock_tick(*state_, memory_, at(9, 30)).ok());
  const Entry& entry = state_->sync_engine.entries.at(kOrigin);
  ASSERT_TRUE(entry.housekeeping.has_value());
  EXPECT_EQ(entry.housekeeping->after, snapshot_of_plan(state_->plan()));
  EXPECT_EQ(disk_->sync->at(kOrigin), entry);
  EXPECT_EQ(disk_->workspace->plan, state_->plan());

  // Without one: the plan from before the first automatic change stays beside it.
  disk_ = std::make_shared<MemoryDisk>();
  // start() does not reset memory_; a fresh one makes the next tick a first tick for the new
  // state.
  memory_ = ClockMemory{};
  start(plan_with_reminder(true));
  const SyncSnapshot before = snapshot_of_plan(state_->plan());
  // Without an origin no record goes to sync.json first, so the workspace is the very next write
  // here and not the second.
  disk_->unsynced_only_write = disk_->writes + 1;
  ASSERT_FALSE(clock_tick(*state_, memory_, at(9, 30)).ok());
  EXPECT_EQ(state_->sync_fields.legacy_before_clock, std::optional<SyncSnapshot>(before));
  EXPECT_EQ(disk_->workspace->sync, state_->sync_fields);
  EXPECT_EQ(disk_->workspace->plan, state_->plan());
}

TEST_F(ClockHousekeepingTest, AnUnverifiedOriginWithoutProblemOnlyRecordsReminders) {
  start_synchronised(false);
  EXPECT_FALSE(clock_housekeeping_allowed(*state_));
  // By 10:30 the meeting has ended and the call is due. The reminder is listed, silently as this
  // is the first tick, but the meeting stays open.
  EXPECT_TRUE(tick(at(10, 30)).empty());
  EXPECT_EQ(state_->plan().reminders.size(), 1u);
  for (const Task& task : state_->plan().tasks) EXPECT_FALSE(task.completed) << task.title;
  EXPECT_FALSE(state_->sync_engine.entries.at(kOrigin).housekeeping.has_value());
}

TEST_F(ClockHousekeepingTest, WithoutOriginTheFirstAutomaticChangeKeepsThePlanBeforeIt) {
  start(plan_with_reminder(true));
  // Taken before the tick, since afterwards the meeting is completed in the plan. The kept copy
  // has to equal this one, in memory and on disk.
  const SyncSnapshot before = snapshot_of_plan(state_->plan());
  EXPECT_TRUE(tick(at(9, 30)).empty());
  ASSERT_TRUE(state_->sync_fields.legacy_before_clock.has_value());
  EXPECT_EQ(*state_->sync_fields.legacy_before_clock, before);
  EXPECT_EQ(disk_->workspace->sync.legacy_before_clock, before);
}

}  // namespace
}  // namespace planner
