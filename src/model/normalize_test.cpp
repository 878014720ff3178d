/*
 * Checks each repair of normalize_plan on small hand-made plans, then all of them together on
 * generated ones. There adversarial_plan draws a plan, expect_invariants inspects the repaired
 * result, and a second run must change nothing. The random source has a fixed seed, so a failing
 * round can be repeated with the same standard library.
 */
#include "model/normalize.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace planner {
namespace {

Task task_with_id(RecordId id) {
  Task task;
  task.id = id;
  return task;
}

// The fixed texts leave only the identifier and the parent to tell two projects apart.
Project project(RecordId id, std::optional<RecordId> parent) { return Project{id, "p", "", parent}; }

TEST(NormalizePlanTest, NextIdRisesAboveEveryRecordButNeverFalls) {
  Plan plan;
  plan.next_id = 1;
  plan.tasks = {task_with_id(40)};
  normalize_plan(plan);
  EXPECT_EQ(plan.next_id, 41u);

  // The task still asks for 41, which lies below 100, so the stored value stays.
  plan.next_id = 100;
  normalize_plan(plan);
  EXPECT_EQ(plan.next_id, 100u);

  // Every kind of record counts; reminders do not.
  Plan kinds;
  kinds.projects = {project(3, {})};
  kinds.habits = {Habit{9, "h", {}, {}}};
  kinds.board_columns = {CustomBoardColumn{12, "c"}};
  kinds.reminders = {Reminder{500, {}, "r"}};
  normalize_plan(kinds);
  // The column's 12 is the largest identifier that counts; the reminder's 500 would have given
  // 501.
  EXPECT_EQ(kinds.next_id, 13u);
}

TEST(NormalizePlanTest, NextIdIsAtLeastOneAndSaturatesAtTheLargestId) {
  Plan empty;
  // Without records the lower bound of 1 alone decides.
  empty.next_id = 0;
  normalize_plan(empty);
  EXPECT_EQ(empty.next_id, 1u);

  Plan full;
  full.next_id = 5;
  // Adding one to this identifier would leave the range, so next_id stops at the same value.
  full.habits = {Habit{kMaxRecordId, "h", {}, {}}};
  normalize_plan(full);
  EXPECT_EQ(full.next_id, kMaxRecordId);
}

TEST(NormalizePlanTest, TimerSettingsAreBroughtIntoRange) {
  Plan plan;
  // Three minute values, then the long-break interval: each 0 rises to 1, while 500 and 181 drop
  // to 180.
  plan.timer = TimerSettings{0, 500, 181, 0, false};
  normalize_plan(plan);
  EXPECT_EQ(plan.timer, (TimerSettings{1, 180, 180, 1, false}));

  // 180 and 1 are the ends of the minute range and stay; 51 is one above the interval's limit.
  plan.timer = TimerSettings{180, 1, 25, 51, true};
  normalize_plan(plan);
  EXPECT_EQ(plan.timer, (TimerSettings{180, 1, 25, 50, true}));
}

TEST(NormalizePlanTest, TaskInAMissingColumnMovesToInProgress) {
  Plan plan;
  plan.board_columns = {CustomBoardColumn{4, "Review"}};
  plan.tasks = {task_with_id(1), task_with_id(2), task_with_id(3)};
  // No column 9 exists, so this task loses its column and is marked in progress. The next one
  // names column 4, which does exist, and keeps it.
  plan.tasks[0].custom_board_column = 9;
  plan.tasks[1].custom_board_column = 4;
  plan.tasks[1].in_progress = true;
  normalize_plan(plan);
  EXPECT_EQ(plan.tasks[0].custom_board_column, std::nullopt);
  EXPECT_TRUE(plan.tasks[0].in_progress);
  EXPECT_EQ(plan.tasks[1].custom_board_column, 4u);
  // Having no column is not the same as naming a missing one, so this task must stay unmarked.
  EXPECT_FALSE(plan.tasks[2].in_progress);
}

TEST(NormalizePlanTest, BoardOrderKeepsFirstOccurrencesOfExistingTasks) {
  Plan plan;
  plan.tasks = {task_with_id(3), task_with_id(5)};
  // The second 5 is a repeat and 8 names no task.
  plan.board_order = {5, 3, 5, 8};
  normalize_plan(plan);
  EXPECT_EQ(plan.board_order, (std::vector<RecordId>{5, 3}));
}

TEST(NormalizePlanTest, ProjectParentsMustBeSmallerExistingProjects) {
  Plan plan;
  // 8 names itself, and 4, the parent of 13, does not exist. 9 and 12 name each other: only 12
  // under 9 points to a smaller identifier, so one link is cut and the other stays.
  plan.projects = {project(3, {}), project(7, 3), project(8, 8), project(9, 12), project(12, 9), project(13, 4)};
  normalize_plan(plan);
  EXPECT_EQ(plan.projects, (std::vector<Project>{project(3, {}), project(7, 3), project(8, {}), project(9, {}),
                                                 project(12, 9), project(13, {})}));
}

TEST(NormalizePlanTest, EverythingElseStaysAsRead) {
  Plan plan;
  plan.tasks = {task_with_id(2)};
  // Project 77 does not exist, and the values below name strangers too, yet all of them must
  // survive the run.
  plan.tasks[0].project = 77;
  plan.tasks[0].series_id = 88;
  plan.day_order[Date::ymd(2025, 1, 1)] = {99, 2, 99};
  plan.reminders = {Reminder{123, {}, "gone"}};
  plan.skipped_occurrences = {{55, Date::ymd(2025, 2, 2)}};
  plan.purged_series_completions[66] = {Date::ymd(2025, 3, 3), Date::ymd(2025, 3, 4)};
  plan.local_id_floor = 1;
  // Already above the task's 2; a lower value would be raised and the comparison would fail.
  plan.next_id = 10;
  const Plan before = plan;
  normalize_plan(plan);
  EXPECT_EQ(plan, before);
}

// Plans as a server or a hand-edited file may hold them: identifiers repeated, zero or at the
// top of the range, parents pointing anywhere, the board order full of strangers.
Plan adversarial_plan(std::mt19937_64& random) {
  // The bound is included, so pick(9) has ten outcomes.
  auto pick = [&random](std::uint64_t most) { return std::uniform_int_distribution<std::uint64_t>(0, most)(random); };
  auto id = [&]() -> RecordId {
    // On average one draw in ten gives 0 and one in ten gives one of the three largest
    // identifiers. The rest lie in 0..12, narrow enough for repeats and for links that hit an
    // existing record.
    switch (pick(9)) {
      case 0:
        return 0;
      case 1:
        return kMaxRecordId - pick(2);
      default:
        return pick(12);
    }
  };
  Plan plan;
  plan.next_id = pick(3) == 0 ? kMaxRecordId : pick(20);
  for (std::uint64_t i = pick(12); i > 0; --i) {
    std::optional<RecordId> parent;
    if (pick(4) != 0) parent = id();
    plan.projects.push_back(project(id(), parent));
  }
  for (std::uint64_t i = pick(6); i > 0; --i) plan.board_columns.push_back(CustomBoardColumn{id(), "c"});
  for (std::uint64_t i = pick(10); i > 0; --i) {
    Task task = task_with_id(id());
    if (pick(1) == 0) task.custom_board_column = id();
    plan.tasks.push_back(task);
  }
  for (std::uint64_t i = pick(12); i > 0; --i) plan.board_order.push_back(id());
  // A third of the values are 0 and the others spread over all 32 bits, so both ends of the range
  // are put to use.
  auto minutes = [&]() -> std::uint32_t { return pick(2) == 0 ? 0 : static_cast<std::uint32_t>(pick(UINT32_MAX)); };
  plan.timer = TimerSettings{minutes(), minutes(), minutes(), minutes(), true};
  return plan;
}

void expect_invariants(const Plan& plan) {
  for (const Project& p : plan.projects) {
    if (!p.parent) continue;
    EXPECT_NE(*p.parent, p.id);
    EXPECT_LT(*p.parent, p.id);
    EXPECT_NE(plan.find_project(*p.parent), nullptr);
    // Every walk over parents ends within as many steps as there are projects.
    const Project* current = &p;
    std::size_t steps = 0;
    // The step limit ends the walk on a loop, so a wrong result fails the check below instead of
    // hanging the test: `steps` can reach the project count plus one.
    while (current->parent && steps <= plan.projects.size()) {
      // Identifiers may be repeated, so this may be any project with that identifier. The walk
      // still descends, as each one's parent is smaller than its own identifier.
      current = plan.find_project(*current->parent);
      ASSERT_NE(current, nullptr);
      ++steps;
    }
    EXPECT_LE(steps, plan.projects.size());
  }
  std::set<RecordId> ids;
  for (const Task& t : plan.tasks) ids.insert(t.id);
  std::set<RecordId> seen;
  for (RecordId id : plan.board_order) {
    EXPECT_TRUE(ids.contains(id));
    EXPECT_TRUE(seen.insert(id).second);
  }
  std::set<RecordId> columns;
  for (const CustomBoardColumn& c : plan.board_columns) columns.insert(c.id);
  for (const Task& t : plan.tasks) {
    EXPECT_TRUE(!t.custom_board_column || columns.contains(*t.custom_board_column));
  }
  for (std::uint32_t minutes : {plan.timer.work, plan.timer.short_break, plan.timer.long_break}) {
    EXPECT_GE(minutes, 1u);
    EXPECT_LE(minutes, 180u);
  }
  EXPECT_GE(plan.timer.every, 1u);
  EXPECT_LE(plan.timer.every, 50u);
  EXPECT_GE(plan.next_id, 1u);
  // Once next_id has reached the largest identifier a task may equal it, so the strict comparison
  // counts only below that.
  for (const Task& t : plan.tasks) EXPECT_TRUE(t.id < plan.next_id || plan.next_id == kMaxRecordId);
}

TEST(NormalizePlanTest, GeneratedHostilePlansComeOutWithEveryInvariant) {
  std::mt19937_64 random(20261215);
  for (int round = 0; round < 3000; ++round) {
    SCOPED_TRACE(round);
    Plan plan = adversarial_plan(random);
    normalize_plan(plan);
    expect_invariants(plan);
    // The repaired plan is the reference: repairing it again must find nothing left to change.
    const Plan once = plan;
    normalize_plan(plan);
    EXPECT_EQ(plan, once) << "a second normalisation changed the plan";
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(NormalizePlanTest, ALongParentCycleIsBroken) {
  Plan plan;
  // The projects form a ring: each names the one before it and 1 names 50. Only that last link
  // points to a larger identifier, so cutting it leaves a chain of 49 links from 50 down to 1.
  for (RecordId id = 1; id <= 50; ++id) plan.projects.push_back(project(id, id == 1 ? 50 : id - 1));
  normalize_plan(plan);
  EXPECT_EQ(plan.projects[0].parent, std::nullopt);
  for (std::size_t i = 1; i < plan.projects.size(); ++i) EXPECT_EQ(plan.projects[i].parent, plan.projects[i - 1].id);
  expect_invariants(plan);
}

}  // namespace
}  // namespace planner
