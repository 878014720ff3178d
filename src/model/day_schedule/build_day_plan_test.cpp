/*
 * Checks build_day_plan against schedules worked out by hand. Each test fills the fixture's plan
 * through its small helpers, builds the schedule for one day and compares blocks, free intervals,
 * minute counts and identifier lists. The cases go from the working window and fixed blocks to
 * first-fit placement, the day's order, the choice of tasks, and times with leap seconds. Expected
 * lists are written in the builder's sorted order, so a change to a tie-break shows up here as
 * well as a change in the arithmetic.
 */
#include "model/day_schedule/build_day_plan.h"

#include <gtest/gtest.h>

#include <optional>

namespace planner {
namespace {

const Date kDay = Date::ymd(2024, 5, 10);

DateTime at(std::uint32_t hour, std::uint32_t minute, Date date = kDay) { return {date, TimeOfDay::hms(hour, minute)}; }

// Both ends lie on kDay, so an interval that crosses midnight has to be built with at() and an
// explicit date.
ScheduleInterval span(std::uint32_t h1, std::uint32_t m1, std::uint32_t h2, std::uint32_t m2) {
  return {at(h1, m1), at(h2, m2)};
}

// GoogleTest constructs a new fixture for each test, so the plan starts without tasks and nothing
// carries over between tests.
class DayPlanTest : public ::testing::Test {
 protected:
  // A task starting on kDay with the given time and estimate.
  Task& add(RecordId id, std::optional<TimeOfDay> time, std::optional<std::uint32_t> estimate) {
    Task task;
    task.id = id;
    task.title = "task " + std::to_string(id);
    task.start = kDay;
    task.time = time;
    task.estimate_minutes = estimate;
    plan.tasks.push_back(task);
    // The reference points into plan.tasks and the next add may reallocate that vector, so callers
    // change the task before they add another.
    return plan.tasks.back();
  }
  // The estimate must be above 0 to get a fixed block; with 0 the builder makes a marker instead.
  Task& fixed(RecordId id, std::uint32_t hour, std::uint32_t minute, std::uint32_t estimate) {
    return add(id, TimeOfDay::hms(hour, minute), estimate);
  }
  Task& flexible(RecordId id, std::uint32_t estimate) { return add(id, std::nullopt, estimate); }

  // Builds afresh from the plan as it stands, so a test can change the plan and call this again.
  DaySchedule build() const { return build_day_plan(plan, kDay); }

  Plan plan;
};

// The fixed blocks leave 09:00-10:00 and 11:00-17:00 free. Task 3 takes 45 minutes of the first
// gap; the 15 left are too short for task 4, which goes to 11:00.
TEST_F(DayPlanTest, WorkedExample) {
  fixed(1, 10, 0, 60);
  fixed(2, 10, 30, 15);
  flexible(3, 45);
  flexible(4, 90);

  // The whole struct is compared, so the lists not filled in here (markers, unestimated, unplaced)
  // are also checked to be empty.
  DaySchedule expected;
  expected.date = kDay;
  expected.work_start = TimeOfDay::hms(9, 0);
  expected.work_end = TimeOfDay::hms(17, 0);
  expected.blocks = {
      {3, span(9, 0, 9, 45), false, false},
      {1, span(10, 0, 11, 0), true, true},
      {2, span(10, 30, 10, 45), true, true},
      {4, span(11, 0, 12, 30), false, false},
  };
  expected.free = {span(9, 45, 10, 0), span(12, 30, 17, 0)};
  // 15 + 270 minutes stay free. Busy is the rest of the 480-minute window, 195, which includes the
  // placed tasks and counts task 2's overlap with task 1 once.
  expected.free_minutes = 285;
  expected.busy_minutes = 195;
  expected.overload_minutes = 0;
  expected.flexible = {3, 4};
  EXPECT_EQ(build(), expected);
}

TEST_F(DayPlanTest, EmptyDayIsOneFreeWindow) {
  const DaySchedule schedule = build();
  EXPECT_TRUE(schedule.blocks.empty());
  EXPECT_TRUE(schedule.markers.empty());
  EXPECT_EQ(schedule.free, (std::vector<ScheduleInterval>{span(9, 0, 17, 0)}));
  EXPECT_EQ(schedule.free_minutes, 480u);
  EXPECT_EQ(schedule.busy_minutes, 0u);
  EXPECT_EQ(schedule.overload_minutes, 0u);
}

TEST_F(DayPlanTest, UnusableWorkingHoursFallBackToNineToFive) {
  // An empty window and a reversed one both fail the start-before-end test, and both ends are then
  // replaced, not just one.
  for (auto [start, end] : {std::pair{TimeOfDay::hms(12, 0), TimeOfDay::hms(12, 0)},
                            std::pair{TimeOfDay::hms(18, 0), TimeOfDay::hms(8, 0)}}) {
    plan.work_start = start;
    plan.work_end = end;
    const DaySchedule schedule = build();
    EXPECT_EQ(schedule.work_start, TimeOfDay::hms(9, 0));
    EXPECT_EQ(schedule.work_end, TimeOfDay::hms(17, 0));
    EXPECT_EQ(schedule.free_minutes, 480u);
  }
}

TEST_F(DayPlanTest, PartialMinutesAreTruncated) {
  plan.work_start = TimeOfDay::hms(9, 0, 30);
  // The window lasts 479.5 minutes. Busy is subtracted in nanoseconds before the division, so it
  // is 0 and not 480 - 479 = 1.
  EXPECT_EQ(build().free_minutes, 479u);
  EXPECT_EQ(build().busy_minutes, 0u);

  // 30 seconds of the window sit under the block: busy 60.5 minutes, free 419 minutes.
  fixed(1, 9, 0, 61);
  const DaySchedule schedule = build();
  EXPECT_EQ(schedule.free, (std::vector<ScheduleInterval>{span(10, 1, 17, 0)}));
  EXPECT_EQ(schedule.free_minutes, 419u);
  EXPECT_EQ(schedule.busy_minutes, 60u);
}

TEST_F(DayPlanTest, OverlapsChainThroughTheLatestEnd) {
  fixed(1, 10, 0, 120);  // 10:00-12:00
  fixed(2, 10, 30, 30);  // 10:30-11:00
  fixed(3, 11, 30, 90);  // 11:30-13:00: starts before the first block ends
  fixed(4, 14, 0, 60);   // apart from the others
  const DaySchedule schedule = build();
  ASSERT_EQ(schedule.blocks.size(), 4u);
  EXPECT_TRUE(schedule.blocks[0].overlaps);
  EXPECT_TRUE(schedule.blocks[1].overlaps);
  // Block 3 starts after block 2 has ended, so comparing neighbours would miss the collision; it
  // is found through the latest end so far, 12:00 from block 1.
  EXPECT_TRUE(schedule.blocks[2].overlaps);
  EXPECT_FALSE(schedule.blocks[3].overlaps);
  EXPECT_EQ(schedule.free, (std::vector<ScheduleInterval>{span(9, 0, 10, 0), span(13, 0, 14, 0), span(15, 0, 17, 0)}));
  // Time covered twice counts once.
  EXPECT_EQ(schedule.busy_minutes, 240u);
}

TEST_F(DayPlanTest, TouchingBlocksDoNotOverlap) {
  // Added in reverse order, so the test also relies on the builder sorting blocks before it looks
  // for collisions.
  fixed(2, 11, 0, 60);
  fixed(1, 10, 0, 60);
  const DaySchedule schedule = build();
  ASSERT_EQ(schedule.blocks.size(), 2u);
  EXPECT_EQ(schedule.blocks[0].task, 1u);
  EXPECT_FALSE(schedule.blocks[0].overlaps);
  EXPECT_FALSE(schedule.blocks[1].overlaps);
  EXPECT_EQ(schedule.free, (std::vector<ScheduleInterval>{span(9, 0, 10, 0), span(12, 0, 17, 0)}));
}

TEST_F(DayPlanTest, SameStartOrdersByIdentifierAndOverlaps) {
  fixed(9, 10, 0, 30);
  fixed(4, 10, 0, 30);
  const DaySchedule schedule = build();
  ASSERT_EQ(schedule.blocks.size(), 2u);
  EXPECT_EQ(schedule.blocks[0].task, 4u);
  EXPECT_EQ(schedule.blocks[1].task, 9u);
  EXPECT_TRUE(schedule.blocks[0].overlaps && schedule.blocks[1].overlaps);
}

TEST_F(DayPlanTest, BlocksOutsideTheWindowKeepTheirIntervalsButNotTheFreeTime) {
  fixed(1, 7, 0, 60);    // before the window
  fixed(2, 8, 0, 60);    // ends exactly at its start
  fixed(3, 16, 30, 60);  // crosses its end
  const DaySchedule schedule = build();
  ASSERT_EQ(schedule.blocks.size(), 3u);
  EXPECT_EQ(schedule.blocks[0].interval, span(7, 0, 8, 0));
  EXPECT_FALSE(schedule.blocks[0].overlaps);  // touches the next one only
  EXPECT_EQ(schedule.blocks[2].interval, span(16, 30, 17, 30));
  // Clipped to the window, blocks 1 and 2 have no length and are skipped; only 16:30-17:00 of
  // block 3 takes time away.
  EXPECT_EQ(schedule.free, (std::vector<ScheduleInterval>{span(9, 0, 16, 30)}));
  EXPECT_EQ(schedule.busy_minutes, 30u);
  EXPECT_EQ(schedule.free_minutes, 450u);
}

TEST_F(DayPlanTest, BlockCoveringTheWholeWindowLeavesNoFreeTime) {
  fixed(1, 8, 0, 600);
  flexible(2, 15);
  const DaySchedule schedule = build();
  EXPECT_TRUE(schedule.free.empty());
  EXPECT_EQ(schedule.busy_minutes, 480u);
  EXPECT_EQ(schedule.free_minutes, 0u);
  EXPECT_EQ(schedule.unplaced, (std::vector<RecordId>{2}));
  // Demand is 15 minutes and the free time before placement is 0, so all of it is overload.
  EXPECT_EQ(schedule.overload_minutes, 15u);
}

TEST_F(DayPlanTest, BlocksCrossMidnightAndClampAtTheEndOfTime) {
  fixed(1, 23, 0, 120);
  DaySchedule schedule = build();
  ASSERT_EQ(schedule.blocks.size(), 1u);
  EXPECT_EQ(schedule.blocks[0].interval.end, at(1, 0, *kDay.succ()));
  EXPECT_EQ(schedule.free_minutes, 480u);

  // Adding two hours to 23:00 on the latest date gives no value, so the block's end falls back to
  // DateTime::latest().
  plan.tasks[0].start = Date::latest();
  schedule = build_day_plan(plan, Date::latest());
  ASSERT_EQ(schedule.blocks.size(), 1u);
  EXPECT_EQ(schedule.blocks[0].interval.start, at(23, 0, Date::latest()));
  EXPECT_EQ(schedule.blocks[0].interval.end, DateTime::latest());
}

TEST_F(DayPlanTest, FlexibleTasksThatFitNowhere) {
  fixed(1, 9, 50, 380);  // 09:50-16:10 leaves two 50-minute gaps
  flexible(2, 60);
  DaySchedule schedule = build();
  EXPECT_EQ(schedule.unplaced, (std::vector<RecordId>{2}));
  EXPECT_EQ(schedule.flexible, (std::vector<RecordId>{2}));
  // Demand of 60 is below the 100 free minutes in total, even though neither gap can hold it.
  EXPECT_EQ(schedule.overload_minutes, 0u);  // fragmentation is not overload
  EXPECT_EQ(schedule.free, (std::vector<ScheduleInterval>{span(9, 0, 9, 50), span(16, 10, 17, 0)}));

  // An exact fit uses the first gap up and drops it; the next task takes the later gap.
  flexible(3, 50);
  // Task 3 has moved the first gap's start onto its end. That gap stays in the list with no length
  // until placement is over, and no estimate above 0 fits it.
  flexible(4, 50);
  flexible(5, 200);
  schedule = build();
  EXPECT_EQ(schedule.flexible, (std::vector<RecordId>{2, 3, 4, 5}));
  EXPECT_EQ(schedule.unplaced, (std::vector<RecordId>{2, 5}));
  EXPECT_TRUE(schedule.free.empty());
  EXPECT_EQ(schedule.overload_minutes, 260u);  // 360 demanded, 100 free
  ASSERT_EQ(schedule.blocks.size(), 3u);
  EXPECT_EQ(schedule.blocks[0], (ScheduleBlock{3, span(9, 0, 9, 50), false, false}));
  EXPECT_EQ(schedule.blocks[2], (ScheduleBlock{4, span(16, 10, 17, 0), false, false}));
}

TEST_F(DayPlanTest, EarlierGapWinsOverABetterFit) {
  fixed(1, 10, 0, 60);  // gaps 09:00-10:00 and 11:00-17:00
  flexible(2, 20);
  flexible(3, 300);
  // The search restarts at the first gap for each task, so task 4 lands at 09:20 although task 3
  // was already placed at 11:00.
  flexible(4, 30);
  const DaySchedule schedule = build();
  ASSERT_EQ(schedule.blocks.size(), 4u);
  EXPECT_EQ(schedule.blocks[0], (ScheduleBlock{2, span(9, 0, 9, 20), false, false}));
  EXPECT_EQ(schedule.blocks[1], (ScheduleBlock{4, span(9, 20, 9, 50), false, false}));
  EXPECT_EQ(schedule.blocks[3], (ScheduleBlock{3, span(11, 0, 16, 0), false, false}));
  EXPECT_EQ(schedule.free, (std::vector<ScheduleInterval>{span(9, 50, 10, 0), span(16, 0, 17, 0)}));
}

TEST_F(DayPlanTest, DayOrderPlacesListedTasksFirstAtTheirFirstPosition) {
  for (RecordId id : {9u, 7u, 5u, 3u}) flexible(id, 10);
  // Task 7 keeps position 0 despite its repeat, and 42 matches no task but still takes position 1.
  // Tasks 5 and 9 are unlisted here and follow by identifier; the next day's list is not
  // consulted.
  plan.day_order[kDay] = {7, 42, 3, 7};
  plan.day_order[*kDay.succ()] = {9};
  EXPECT_EQ(build().flexible, (std::vector<RecordId>{7, 3, 5, 9}));

  plan.day_order.clear();
  EXPECT_EQ(build().flexible, (std::vector<RecordId>{3, 5, 7, 9}));
}

TEST_F(DayPlanTest, SelectionAndKinds) {
  add(20, TimeOfDay::hms(12, 0), 0);            // marker: estimate 0 is none
  add(21, TimeOfDay::hms(8, 0), std::nullopt);  // marker
  add(11, TimeOfDay::hms(8, 0), std::nullopt);  // marker, same time: by identifier
  add(30, std::nullopt, 0);                     // unestimated
  add(25, std::nullopt, std::nullopt);          // unestimated
  fixed(40, 10, 0, 30).deferred = true;
  fixed(41, 10, 0, 30).repeat_template = true;
  fixed(42, 10, 0, 30).trashed = kDay;
  // Completed but not an event, so it does not keep its block.
  fixed(43, 10, 0, 30).completed = true;
  fixed(44, 10, 0, 30).archived = kDay;
  flexible(45, 30).start = kDay.succ();
  // A due date alone does not bring a task into the day; only the start date is compared.
  Task& due_only = flexible(46, 30);
  due_only.start.reset();
  due_only.due = kDay;

  const DaySchedule schedule = build();
  EXPECT_TRUE(schedule.blocks.empty());
  EXPECT_TRUE(schedule.flexible.empty());
  EXPECT_EQ(schedule.markers,
            (std::vector<ScheduleMarker>{
                {11, TimeOfDay::hms(8, 0)}, {21, TimeOfDay::hms(8, 0)}, {20, TimeOfDay::hms(12, 0)}}));
  EXPECT_EQ(schedule.unestimated, (std::vector<RecordId>{25, 30}));
  // Markers take no time from the window.
  EXPECT_EQ(schedule.free_minutes, 480u);
}

TEST_F(DayPlanTest, CompletedEventsKeepTheirBlockUntilTheyWereCompleted) {
  // All blocks share one start, so the result comes out in identifier order. The completion date
  // decides, or the archive date when there is none; with neither, the block stays.
  const auto event = [&](RecordId id, std::optional<Date> completed_on, std::optional<Date> archived) {
    Task& task = fixed(id, 10, 0, 30);
    task.event = true;
    task.completed = true;
    task.completed_on = completed_on;
    task.archived = archived;
  };
  event(1, kDay, kDay);
  event(2, kDay.succ(), std::nullopt);
  event(3, std::nullopt, std::nullopt);
  event(4, std::nullopt, kDay);
  event(5, kDay.pred(), std::nullopt);
  event(6, std::nullopt, kDay.pred());
  event(7, kDay.pred(), kDay);  // the completion date counts, not the archive date
  // Without a time there is no block to keep, so being completed excludes this event.
  Task& untimed = flexible(8, 30);
  untimed.event = true;
  untimed.completed = true;

  const DaySchedule schedule = build();
  std::vector<RecordId> blocks;
  for (const ScheduleBlock& block : schedule.blocks) {
    EXPECT_TRUE(block.fixed);
    blocks.push_back(block.task);
  }
  EXPECT_EQ(blocks, (std::vector<RecordId>{1, 2, 3, 4}));
  EXPECT_TRUE(schedule.flexible.empty());
  EXPECT_TRUE(schedule.unestimated.empty());
}

}  // namespace
}  // namespace planner

namespace planner {
namespace {

// A leap second sorts before the next minute but lasts into it; times stored with one must
// not stop the builder.
TEST_F(DayPlanTest, LeapSecondTimesNeitherCrashNorCountNegativeTime) {
  plan.work_start = TimeOfDay::hms(9, 0, 60, 500'000'000);
  add(1, TimeOfDay::hms(9, 1), 10);       // starts half a second before the window, in elapsed time
  add(2, TimeOfDay::hms(10, 0, 60), 10);  // starts at 10:01:00 in elapsed time
  // Placed at 09:11, it ends at 10:01:00, which sorts after the gap's end at 10:00:60 though no
  // time lies between them. The builder's check therefore compares elapsed time, and the used-up
  // gap is dropped because its start no longer sorts before its end.
  flexible(3, 50);                        // exactly the elapsed time between the two blocks
  const DaySchedule schedule = build();
  EXPECT_EQ(schedule.unplaced, std::vector<RecordId>{});
  // An upper bound only, since both counts are truncated and elapsed times around a leap second
  // need not add up to the window.
  EXPECT_LE(schedule.free_minutes + schedule.busy_minutes, 480u);
  for (const ScheduleInterval& interval : schedule.free) EXPECT_LT(interval.start, interval.end);
}

}  // namespace
}  // namespace planner
