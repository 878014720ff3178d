/*
 * Tests identifier allocation, the creators built on it, and some text and date helpers. The
 * allocation tests set the counter, reminders and floor directly and then compare results or whole
 * plans. Comparing the whole plan with an earlier copy proves that a failed creator changed
 * nothing at all, the counter included.
 */
#include <gtest/gtest.h>

#include "base/text.h"
#include "model/dates_in_order.h"
#include "model/plan.h"

namespace planner {
namespace {

Reminder reminder_for(RecordId task) { return Reminder{task, {}, "r"}; }

// Each case allocates twice, because the second call must continue from the first result and not
// return the same reminder-based or floor-based value again. With counter 5, reminders for 2, 12
// and 7 and floor 4, the largest term is 12 + 1, so the results are 13 and 14.
TEST(AllocateIdTest, CandidateIsTheLargestOfCounterRemindersAndFloor) {
  struct Case {
    RecordId next_id;
    std::vector<RecordId> reminder_tasks;
    std::optional<RecordId> floor;
    RecordId first, second;
  };
  const Case cases[] = {
      {5, {}, {}, 5, 6},
      {5, {9}, {}, 10, 11},
      {5, {}, 100, 100, 101},
      {5, {}, 3, 5, 6},
      {5, {2, 12, 7}, 4, 13, 14},
      // Identifier 0 is never handed out, also from a counter at 0.
      {0, {}, {}, 1, 2},
      {0, {0}, {}, 1, 2},
  };
  for (const Case& c : cases) {
    Plan plan;
    plan.next_id = c.next_id;
    plan.local_id_floor = c.floor;
    for (RecordId t : c.reminder_tasks) plan.reminders.push_back(reminder_for(t));
    EXPECT_EQ(plan.allocate_id().value(), c.first);
    EXPECT_EQ(plan.allocate_id().value(), c.second);
    EXPECT_EQ(plan.next_id, c.second + 1);
  }
}

TEST(AllocateIdTest, TopOfTheRangeAndExhaustion) {
  Plan plan;
  // The last identifier that can be given is one below the maximum. After it the counter rests on
  // the maximum, and each further creation fails.
  plan.next_id = kMaxRecordId - 1;
  EXPECT_EQ(plan.allocate_id().value(), kMaxRecordId - 1);
  EXPECT_EQ(plan.next_id, kMaxRecordId);
  const Plan before = plan;
  EXPECT_FALSE(plan.allocate_id());
  EXPECT_FALSE(plan.add_task("t", {}, {}, false));
  EXPECT_FALSE(plan.add_project("p"));
  EXPECT_FALSE(plan.add_habit("h"));
  EXPECT_FALSE(plan.add_board_column("c"));
  EXPECT_EQ(plan, before);

  // Here the counter is still at its default; a single reminder for the largest identifier is
  // enough to block allocation.
  Plan blocked;
  blocked.reminders.push_back(reminder_for(kMaxRecordId));
  const Plan blocked_before = blocked;
  EXPECT_FALSE(blocked.add_subproject("s", 1));
  EXPECT_EQ(blocked, blocked_before);
}

TEST(CreateRecordsTest, CreatorsAppendWithDefaults) {
  Plan plan;
  const RecordId task = plan.add_task("Call", 42, Date::ymd(2025, 3, 5), true).value();
  Task expected;
  expected.id = task;
  expected.title = "Call";
  expected.project = 42;
  expected.start = Date::ymd(2025, 3, 5);
  expected.event = true;
  EXPECT_EQ(plan.tasks.back(), expected);

  const RecordId top = plan.add_project("Home").value();
  const RecordId sub = plan.add_subproject("Garden", top).value();
  // No project has identifier 999, so this one is stored without a parent. The task above keeps
  // its project 42 although that does not exist either.
  const RecordId orphan = plan.add_subproject("Loose", 999).value();
  EXPECT_EQ(plan.projects[1], (Project{sub, "Garden", "", top}));
  EXPECT_EQ(plan.projects[2], (Project{orphan, "Loose", "", std::nullopt}));
  const RecordId habit = plan.add_habit("Run").value();
  EXPECT_EQ(plan.habits.back(), (Habit{habit, "Run", {}, {}}));
  const RecordId column = plan.add_board_column("Waiting").value();
  EXPECT_EQ(plan.board_columns.back(), (CustomBoardColumn{column, "Waiting"}));
  EXPECT_EQ(plan.next_id, column + 1);
}

TEST(EditorChecksTest, TrimmedNonEmptyAndDatesInOrder) {
  // The no-break space and the ideographic space are trimmed like ASCII blanks, so this title
  // counts as empty.
  EXPECT_EQ(trimmed_non_empty("  \u00a0 \u3000\t"), std::nullopt);
  EXPECT_EQ(trimmed_non_empty(" \u00a0two words\u2003 "), "two words");
  EXPECT_EQ(trimmed_non_empty("x"), "x");
  EXPECT_FALSE(dates_in_order(Date::ymd(2025, 3, 2), Date::ymd(2025, 3, 1)));
  EXPECT_TRUE(dates_in_order(Date::ymd(2025, 3, 1), Date::ymd(2025, 3, 1)));
  // A missing date on either side cannot be out of order.
  EXPECT_TRUE(dates_in_order(std::nullopt, Date::ymd(2025, 3, 1)));
  EXPECT_TRUE(dates_in_order(Date::ymd(2025, 3, 1), std::nullopt));
}

TEST(TextTest, LowerCasingAndWords) {
  EXPECT_EQ(to_unicode_lower("ПРИВЕТ World"), "привет world");
  EXPECT_EQ(to_unicode_lower("İ"), "i\u0307");  // full mapping: one letter becomes two
  EXPECT_EQ(split_unicode_white_space("  a\u00a0b \tc "), (std::vector<std::string>{"a", "b", "c"}));
  // U+2028, the line separator, also splits words, so nothing is left here.
  EXPECT_TRUE(split_unicode_white_space(" \u2028 ").empty());
  // The byte 0xFF cannot occur in UTF-8.
  EXPECT_FALSE(is_valid_utf8("\xff"));
  EXPECT_FALSE(is_valid_utf8("\xed\xa0\x80"));  // a surrogate
}

}  // namespace
}  // namespace planner
