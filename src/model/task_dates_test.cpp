/*
 * Checks the dates computed for dropping a task on a day, both by its start and by its due date.
 * One table covers the arithmetic and the refusals that come from the dates themselves; the second
 * test covers refusals that come from the task's state.
 */
#include <gtest/gtest.h>

#include "model/task.h"
#include "tests/core/task_fixtures.h"

namespace planner {
namespace {

using namespace testing;

TEST(DatesMovedToTest, MovesByStartOrByDue) {
  const std::optional<Date> none;
  struct Case {
    const char* name;
    std::optional<Date> start, due;
    bool by_due;
    Date target;
    std::optional<TaskDates> expected;
  };
  // A due date may land on the start (1 March) but not before it (28 February). Where the due date
  // already precedes the start, the span is -4 days: a start on 10 March would put the due date on
  // 6 March, so nothing is returned. From the latest date, 4 more days do not exist.
  const Case cases[] = {
      {"by start keeps the span", day(2025, 3, 1), day(2025, 3, 5), false, day(2025, 3, 10),
       TaskDates{day(2025, 3, 10), day(2025, 3, 14)}},
      {"by due", day(2025, 3, 1), day(2025, 3, 5), true, day(2025, 3, 2), TaskDates{day(2025, 3, 1), day(2025, 3, 2)}},
      {"by due onto the start", day(2025, 3, 1), day(2025, 3, 5), true, day(2025, 3, 1),
       TaskDates{day(2025, 3, 1), day(2025, 3, 1)}},
      {"by due before the start", day(2025, 3, 1), day(2025, 3, 5), true, day(2025, 2, 28), std::nullopt},
      {"by due to the same day", day(2025, 3, 1), day(2025, 3, 5), true, day(2025, 3, 5), std::nullopt},
      {"by due without a due", day(2025, 3, 1), none, true, day(2025, 3, 5), std::nullopt},
      {"by due without a start", none, day(2025, 3, 5), true, day(2025, 1, 1), TaskDates{none, day(2025, 1, 1)}},
      {"by start without a due", day(2025, 3, 1), none, false, day(2025, 2, 1), TaskDates{day(2025, 2, 1), none}},
      {"by start to the same day", day(2025, 3, 1), day(2025, 3, 5), false, day(2025, 3, 1), std::nullopt},
      {"by start without a start", none, day(2025, 3, 5), false, day(2025, 3, 1), std::nullopt},
      {"by start with the due already before the start", day(2025, 3, 5), day(2025, 3, 1), false, day(2025, 3, 10),
       std::nullopt},
      {"by start past the last date", day(2025, 3, 1), day(2025, 3, 5), false, Date::latest(), std::nullopt},
  };
  for (const Case& c : cases) {
    Task task = task_with_id(1, c.start);
    task.due = c.due;
    EXPECT_EQ(task.dates_moved_to(c.by_due, c.target), c.expected) << c.name;
  }
}

TEST(DatesMovedToTest, FinishedTasksAndTemplatesDoNotMove) {
  // Each entry sets one blocking state, so a failure points at the single check that let the task
  // through.
  const std::vector<void (*)(Task&)> states = {
      [](Task& t) { t.trashed = day(2025, 1, 1); },
      [](Task& t) { t.archived = day(2025, 1, 1); },
      [](Task& t) { t.completed = true; },
      [](Task& t) { t.repeat_template = true; },
  };
  for (std::size_t i = 0; i < states.size(); ++i) {
    Task task = task_with_id(1, day(2025, 3, 1));
    // Both dates are set and 10 March is a valid target for either kind of move, so only the state
    // can cause the refusal.
    task.due = day(2025, 3, 5);
    states[i](task);
    EXPECT_FALSE(task.dates_moved_to(false, day(2025, 3, 10))) << "case " << i;
    EXPECT_FALSE(task.dates_moved_to(true, day(2025, 3, 10))) << "case " << i;
  }
}

}  // namespace
}  // namespace planner
