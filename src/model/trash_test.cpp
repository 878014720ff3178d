/*
 * Runs tasks through trashing, restoring and purging on small in-memory plans and compares the
 * fields, or the whole plan, afterwards. Trashing only dates a task, so restoring can undo it,
 * while purging removes the task and cleans up what refers to it: the board and day orders and the
 * records kept per series. The no-op cases compare against a copy of the plan taken before the
 * call, so a stray change in a compared field shows up.
 */
#include <gtest/gtest.h>

#include "model/plan.h"
#include "tests/core/task_fixtures.h"

namespace planner {
namespace {

using namespace testing;

const Date kToday = day(2025, 5, 10);

TEST(TrashTaskTest, SetsTheTrashDateReplacingAnEarlierOne) {
  Task task = task_with_id(4);
  task.trashed = day(2025, 1, 1);
  Plan plan = plan_with({task_with_id(3), task});
  plan.trash_task(4, kToday);
  EXPECT_EQ(plan.tasks[1].trashed, kToday);
  EXPECT_FALSE(plan.tasks[0].trashed);

  // No task has id 99, so neither the pruning of occurrences nor the dating finds anything to
  // change.
  const Plan before = plan;
  plan.trash_task(99, kToday);
  EXPECT_EQ(plan, before);
}

// Trashing on 10 May prunes from that day on: 1 and 8 May lie before it and stay, 15 May stays
// because it was edited, and later untouched ones go. With the template that leaves 4 tasks.
TEST(TrashTaskTest, ATrashedTemplateLosesItsUntouchedOccurrencesFromThatDay) {
  Task weekly = task_with_id(0, day(2025, 5, 1), "weekly");
  weekly.repeat = Repeat::Weekly;
  Plan plan;
  const RecordId id = plan.save_task(weekly, day(2025, 5, 1)).value();
  // 1, 8 and 15 May, and so on; the user changed the one of 15 May.
  Task* changed = nullptr;
  for (Task& task : plan.tasks)
    if (task.series_date == day(2025, 5, 15)) changed = &task;
  ASSERT_NE(changed, nullptr);
  changed->description = "notes";
  // Copied by value, since trash_task erases from plan.tasks and may shift the element the pointer
  // refers to.
  const Task kept_changed = *changed;

  plan.trash_task(id, kToday);
  ASSERT_EQ(plan.tasks.size(), 4u);
  EXPECT_EQ(plan.tasks[0].trashed, kToday);
  EXPECT_EQ(plan.tasks[1].series_date, day(2025, 5, 1));
  EXPECT_EQ(plan.tasks[2].series_date, day(2025, 5, 8));
  EXPECT_EQ(plan.tasks[3], kept_changed);
}

// One call undoes one state, the trash first: a trashed task only loses its trash date and keeps
// its completion and archive dates. Outside the trash the task is reopened, unless it is a
// completed event, which stays as it is.
TEST(RestoreTaskTest, LeavesTheTrashOrTheArchive) {
  struct Case {
    const char* name;
    bool event, completed, archived, trashed;
    bool expect_completed, expect_archived;
  };
  const Case cases[] = {
      {"trashed open task", false, false, false, true, false, false},
      {"trashed done and archived task stays done", false, true, true, true, true, true},
      {"archived done task reopens", false, true, true, false, false, false},
      {"archived never completed task", false, false, true, false, false, false},
      {"completed event stays", true, true, true, false, true, true},
      {"trashed completed event leaves the trash only", true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    Task task = task_with_id(5, kToday);
    task.event = c.event;
    task.completed = c.completed;
    if (c.completed) task.completed_on = kToday;
    if (c.archived) task.archived = kToday;
    if (c.trashed) task.trashed = kToday;
    Plan plan = plan_with({task});
    plan.restore_task(5);
    const Task& after = plan.tasks[0];
    EXPECT_FALSE(after.trashed) << c.name;
    EXPECT_EQ(after.completed, c.expect_completed) << c.name;
    EXPECT_EQ(after.completed_on.has_value(), c.expect_completed) << c.name;
    EXPECT_EQ(after.archived.has_value(), c.expect_archived) << c.name;
  }
}

// Task 4 exists but is not trashed and 77 does not exist; both must return before the board order
// is touched.
TEST(PurgeTaskTest, NeverDeletesATaskOutsideTheTrash) {
  Plan plan = plan_with({task_with_id(4)});
  plan.board_order = {4};
  const Plan before = plan;
  plan.purge_task(4);
  plan.purge_task(77);
  EXPECT_EQ(plan, before);
}

TEST(PurgeTaskTest, TakesTheTaskOutOfTheBoardAndDayOrders) {
  Task gone = task_with_id(4);
  gone.trashed = kToday;
  Plan plan = plan_with({task_with_id(2), gone, task_with_id(6)});
  // The id is listed twice to show that every copy goes, not just the first.
  plan.board_order = {4, 2, 4, 6};
  // 1 May becomes empty once 4 is gone and 3 May was empty already; both days are dropped, leaving
  // 2 May with 2 and 6.
  plan.day_order = {{day(2025, 5, 1), {4}}, {day(2025, 5, 2), {2, 4, 6}}, {day(2025, 5, 3), {}}};

  plan.purge_task(4);
  ASSERT_EQ(plan.tasks.size(), 2u);
  EXPECT_EQ(plan.tasks[0].id, 2u);
  EXPECT_EQ(plan.tasks[1].id, 6u);
  EXPECT_EQ(plan.board_order, (std::vector<RecordId>{2, 6}));
  const std::map<Date, std::vector<RecordId>> expected_days = {{day(2025, 5, 2), {2, 6}}};
  EXPECT_EQ(plan.day_order, expected_days);
  EXPECT_TRUE(plan.skipped_occurrences.empty());
}

TEST(PurgeTaskTest, RemembersAPurgedOccurrenceOfItsSeries) {
  const Date may3 = day(2025, 5, 3), may4 = day(2025, 5, 4);
  using Entry = std::optional<std::pair<Date, Date>>;
  struct Case {
    const char* name;
    bool completed;
    std::optional<Date> completed_on, archived;
    Entry entry_before, entry_after;
  };
  // An entry pairs the occurrence's series date with its completion date. Only a strictly earlier
  // series date is replaced: 1 April gives way to 3 May, while 1 June stays, and so does an equal
  // 3 May with its completion of 9 May.
  const Case cases[] = {
      {"open occurrence: skipped only", false, {}, {}, {}, {}},
      {"completed, no entry yet", true, may4, {}, {}, std::pair{may3, may4}},
      {"earlier entry is replaced", true, may4, {}, std::pair{day(2025, 4, 1), day(2025, 4, 2)}, std::pair{may3, may4}},
      {"later entry stays",
       true,
       may4,
       {},
       std::pair{day(2025, 6, 1), day(2025, 6, 1)},
       std::pair{day(2025, 6, 1), day(2025, 6, 1)}},
      {"entry of the same date stays",
       true,
       may4,
       {},
       std::pair{may3, day(2025, 5, 9)},
       std::pair{may3, day(2025, 5, 9)}},
      {"archive date stands in for the completion date",
       true,
       {},
       day(2025, 5, 7),
       {},
       std::pair{may3, day(2025, 5, 7)}},
      {"else the occurrence's own date", true, {}, {}, {}, std::pair{may3, may3}},
  };
  for (const Case& c : cases) {
    Task occurrence = task_with_id(12, may3);
    occurrence.series_id = 7;
    occurrence.series_date = may3;
    occurrence.completed = c.completed;
    occurrence.completed_on = c.completed_on;
    occurrence.archived = c.archived;
    occurrence.trashed = kToday;
    Plan plan = plan_with({occurrence});
    // Series 3 already skips the same day, so the purge must add a separate pair for series 7 and
    // keep this one.
    plan.skipped_occurrences = {{3, may3}};
    if (c.entry_before) plan.purged_series_completions[7] = *c.entry_before;

    plan.purge_task(12);
    EXPECT_TRUE(plan.tasks.empty()) << c.name;
    const std::set<std::pair<RecordId, Date>> skipped = {{3, may3}, {7, may3}};
    EXPECT_EQ(plan.skipped_occurrences, skipped) << c.name;
    const auto entry = plan.purged_series_completions.find(7);
    EXPECT_EQ(entry == plan.purged_series_completions.end() ? Entry{} : Entry{entry->second}, c.entry_after) << c.name;
  }
}

TEST(PurgeTaskTest, PurgingATemplateForgetsItsSeriesButKeepsItsOccurrences) {
  Task repeating = task_with_id(7, day(2025, 5, 1));
  repeating.repeat = Repeat::Daily;
  repeating.repeat_template = true;
  repeating.trashed = kToday;
  Task occurrence = task_with_id(8, day(2025, 5, 2));
  occurrence.series_id = 7;
  occurrence.series_date = day(2025, 5, 2);
  Plan plan = plan_with({repeating, occurrence});
  // Series 9 shares the date 1 May with series 7, so the expected sets show that records are
  // dropped by series, not by date.
  plan.skipped_occurrences = {{7, day(2025, 5, 1)}, {7, day(2025, 5, 3)}, {9, day(2025, 5, 1)}};
  plan.purged_series_completions = {{7, {day(2025, 5, 3), day(2025, 5, 3)}}, {9, {day(2025, 5, 1), kToday}}};

  plan.purge_task(7);
  ASSERT_EQ(plan.tasks.size(), 1u);
  // The occurrence still carries series id 7 although that template is gone.
  EXPECT_EQ(plan.tasks[0], occurrence);
  const std::set<std::pair<RecordId, Date>> skipped = {{9, day(2025, 5, 1)}};
  EXPECT_EQ(plan.skipped_occurrences, skipped);
  const std::map<RecordId, std::pair<Date, Date>> completions = {{9, {day(2025, 5, 1), kToday}}};
  EXPECT_EQ(plan.purged_series_completions, completions);
}

}  // namespace
}  // namespace planner
