/*
 * Checks the hour grid in its two steps: which tasks become blocks and at what pixels, then which
 * lane each block gets. The first tests look at collected blocks directly, the lane tests go
 * through lanes_of, which runs both steps, and the NaN test builds its blocks by hand because
 * collecting from tasks is not needed there. Everything is measured against the fixed day kDay.
 */
#include "workspace/planning/hour_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace planner::workspace {
namespace {

const Date kDay = Date::ymd(2026, 12, 14);

Task timed(RecordId id, Date start, std::uint32_t hour, std::uint32_t minute, std::optional<std::uint32_t> estimate) {
  Task task;
  task.id = id;
  task.start = start;
  task.time = TimeOfDay::hms(hour, minute);
  task.estimate_minutes = estimate;
  return task;
}

TEST(HourGridTest, BlocksSpanTheirTimeWithinTheDay) {
  const Date yesterday = *kDay.pred();
  struct Case {
    const char* name;
    Task task;
    bool shown;
    float top;
    float bottom;
  };
  // At 58 px an hour, 10:30 lies at 10.5 x 58 = 609 and 90 minutes add 87, giving 696. Without an
  // estimate, or with 0, the least height of 17 gives 626. The rows for yesterday separate running
  // past midnight from ending on it.
  const std::vector<Case> cases = {
      {"10:30 for 90 minutes", timed(1, kDay, 10, 30, 90), true, 609, 696},
      {"10:30 without an estimate", timed(1, kDay, 10, 30, std::nullopt), true, 609, 626},
      {"10:30 with an estimate of 0", timed(1, kDay, 10, 30, 0), true, 609, 626},
      {"23:50 for an hour, cut at midnight", timed(1, kDay, 23, 50, 60), true, 23.0f * 58 + 50.0f / 60 * 58, 1392},
      {"yesterday 23:00 for two hours", timed(1, yesterday, 23, 0, 120), true, 0, 58},
      {"yesterday 23:00 for half an hour", timed(1, yesterday, 23, 0, 30), false, 0, 0},
      {"yesterday 23:00 ending at midnight", timed(1, yesterday, 23, 0, 60), false, 0, 0},
      {"tomorrow at midnight", timed(1, *kDay.succ(), 0, 0, 60), false, 0, 0},
  };
  for (const Case& c : cases) {
    const std::vector<Task> tasks = {c.task};
    const auto blocks = collect_hour_grid_blocks(tasks, kDay);
    ASSERT_EQ(blocks.size(), c.shown ? 1u : 0u) << c.name;
    if (!c.shown) continue;
    EXPECT_NEAR(blocks[0].top, c.top, 0.01) << c.name;
    EXPECT_NEAR(blocks[0].bottom, c.bottom, 0.01) << c.name;
    EXPECT_EQ(blocks[0].lane, 0u) << c.name;
    // The block must point into the caller's list, not at a copy.
    EXPECT_EQ(blocks[0].task, &tasks[0]) << c.name;
  }
}

// Each of the first two tasks lacks one of the two fields, so accepting either field alone would
// show up as an extra block.
TEST(HourGridTest, OnlyTasksWithStartAndTimeAreBlocks) {
  Task no_time;
  no_time.start = kDay;
  Task no_start;
  no_start.time = TimeOfDay::hms(9, 0);
  const std::vector<Task> tasks = {no_time, no_start, timed(3, kDay, 9, 0, 30)};
  const auto blocks = collect_hour_grid_blocks(tasks, kDay);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].task->id, 3u);
}

// The day's blocks in lane order: each task's identifier and lane.
using Lanes = std::vector<std::pair<RecordId, std::uint32_t>>;
// assign_overlap_lanes sorts the blocks, so the pairs come in grid order, not in the order of
// `tasks`.
Lanes lanes_of(const std::vector<Task>& tasks) {
  auto blocks = collect_hour_grid_blocks(tasks, kDay);
  assign_overlap_lanes(blocks);
  Lanes lanes;
  for (const HourGridBlock& block : blocks) lanes.emplace_back(block.task->id, block.lane);
  return lanes;
}

// Task 3 starts at 580, exactly where task 1 ends, and touching is not overlapping, so it reuses
// lane 0 while task 2 still holds lane 1.
TEST(HourGridTest, OverlappingBlocksGetSideBySideLanes) {
  const std::vector<Task> tasks = {timed(3, kDay, 10, 0, 60), timed(1, kDay, 9, 0, 60), timed(2, kDay, 9, 30, 60),
                                   timed(4, kDay, 13, 0, 30)};
  EXPECT_EQ(lanes_of(tasks), (Lanes{{1, 0}, {2, 1}, {3, 0}, {4, 0}}));
}

// Blocks are ordered by top, then bottom, then identifier, whatever the plan's order: of
// blocks that start together the shorter one takes the left lane.
TEST(HourGridTest, BlocksStartingTogetherGoShortestFirst) {
  struct Case {
    const char* name;
    std::vector<Task> tasks;
    Lanes lanes;
  };
  // In the second case task 5 ends at 8:30 and frees lane 0. The three blocks at nine then go by
  // length: 30 minutes into lane 0, 60 into lane 1 and 120 into lane 2.
  const std::vector<Case> cases = {
      {"the longer block first in the plan",
       {timed(180, kDay, 9, 0, 120), timed(181, kDay, 9, 0, 30)},
       {{181, 0}, {180, 1}}},
      {"three blocks at nine after an earlier one",
       {timed(9, kDay, 9, 0, 120), timed(2, kDay, 9, 0, 30), timed(5, kDay, 8, 0, 30), timed(1, kDay, 9, 0, 60)},
       {{5, 0}, {2, 0}, {1, 1}, {9, 2}}},
      {"equal blocks by identifier", {timed(7, kDay, 9, 0, 60), timed(3, kDay, 9, 0, 60)}, {{3, 0}, {7, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(lanes_of(c.tasks), c.lanes) << c.name;
}

TEST(HourGridTest, BlockOrderIsTotalEvenWithNaN) {
  Task a;
  a.id = 1;
  Task b;
  b.id = 2;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The four blocks differ in one sort key at a time: a lower bottom puts 8 first, the identifier
  // separates the two equal extents, and the NaN top goes after the numbers.
  std::vector<HourGridBlock> blocks = {{&b, 0, nan, 10}, {&a, 0, 5, 10}, {&b, 0, 5, 10}, {&a, 0, 5, 8}};
  assign_overlap_lanes(blocks);
  EXPECT_EQ(blocks[0].bottom, 8);
  EXPECT_EQ(blocks[1].task, &a);
  EXPECT_EQ(blocks[2].task, &b);
  EXPECT_TRUE(std::isnan(blocks[3].top));
  // A block never comes before itself, which std::stable_sort requires of its comparison.
  EXPECT_FALSE(hour_block_order(blocks[1], blocks[1]));
}

}  // namespace
}  // namespace planner::workspace
