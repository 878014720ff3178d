// The look-ahead questions a caller asks before copying a plan to change it: each answers
// exactly what its change would do.

#include <gtest/gtest.h>

#include "tests/core/task_fixtures.h"

namespace planner {
namespace {

using testing::at;
using testing::day;
using testing::task_with_id;

const DateTime kNow = at(day(2024, 5, 15), 12, 0);

// A plan to question, with a name that SCOPED_TRACE adds to the failure messages of its row.
struct PendingCase {
  const char* name;
  Plan plan;
};

// Builds a plan holding task 1 after `edit` has changed it. The parameter is a plain function
// pointer, so the lambdas passed here must capture nothing.
Plan one_task(void (*edit)(Task&)) {
  Task task = task_with_id(1, day(2024, 5, 15));
  edit(task);
  return testing::plan_with({task});
}

Plan refreshed(Plan plan) {
  // EXPECT, because the bare return inside ASSERT does not compile in a function that returns a
  // value.
  EXPECT_TRUE(plan.refresh_occurrences(kNow.date).ok());
  return plan;
}

TEST(PendingChangesTest, EachQuestionAgreesWithItsChange) {
  const auto daily_template = [](Task& t) {
    t.repeat = Repeat::Daily;
    t.repeat_template = true;
  };
  Plan exhausted = one_task(daily_template);
  // With next_id at the limit no occurrence can get an identifier. The refresh then returns an
  // error, which the loop counts as nothing created, so occurrences_pending has to answer false.
  exhausted.next_id = kMaxRecordId;
  // The end of the test picks "reminder due" as cases[9], so a row added or removed above it must
  // change that index too.
  const PendingCase cases[] = {
      {"empty plan", Plan{}},
      {"plain task", one_task([](Task&) {})},
      {"template without occurrences", one_task(daily_template)},
      {"template already refreshed", refreshed(one_task(daily_template))},
      {"template without identifiers left", exhausted},
      {"timed event that has ended", one_task([](Task& t) {
         t.event = true;
         t.time = TimeOfDay::hms(9, 0);
       })},
      {"timed event still to come", one_task([](Task& t) {
         t.event = true;
         t.time = TimeOfDay::hms(18, 0);
       })},
      {"all-day event of yesterday", one_task([](Task& t) {
         t.event = true;
         t.start = day(2024, 5, 14);
       })},
      {"all-day event of today", one_task([](Task& t) { t.event = true; })},
      {"reminder due", one_task([](Task& t) {
         t.reminder = true;
         t.time = TimeOfDay::hms(11, 0);
       })},
      {"reminder to come", one_task([](Task& t) {
         t.reminder = true;
         t.time = TimeOfDay::hms(13, 0);
       })},
      {"reminder due but completed", one_task([](Task& t) {
         t.reminder = true;
         t.time = TimeOfDay::hms(11, 0);
         t.completed = true;
       })},
  };
  for (const PendingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each change starts from a fresh copy: complete_ended_events also collects due reminders, so
    // collect_due_reminders on the same copy would find none left.
    Plan plan = c.plan;
    const auto created = plan.refresh_occurrences(kNow.date);
    EXPECT_EQ(c.plan.occurrences_pending(kNow.date), created.ok() && *created);
    plan = c.plan;
    EXPECT_EQ(c.plan.has_ended_events(kNow), plan.complete_ended_events(kNow));
    plan = c.plan;
    EXPECT_EQ(c.plan.has_due_reminders(kNow), plan.collect_due_reminders(kNow));
  }
  // A reminder that came due already is not due again.
  Plan reminded = cases[9].plan;
  ASSERT_TRUE(reminded.collect_due_reminders(kNow));
  EXPECT_FALSE(reminded.has_due_reminders(kNow));
}

}  // namespace
}  // namespace planner
