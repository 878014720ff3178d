/*
 * Runs a table of commands against copies of one plan and checks, for each, whether it succeeds,
 * whether the plan differs afterwards, and whether CommandUndo agrees and can put the plan back.
 * The undo object is built from the command and the plan before the command runs, is asked about
 * changes after it, and restores last. Whole plans are compared, so a difference in any compared
 * field fails the test.
 */
#include "commands/command_undo.h"

#include <gtest/gtest.h>

#include "commands/parse_id.h"
#include "tests/core/task_fixtures.h"

namespace planner {
namespace {

using testing::day;
using testing::task_with_id;

const Date kToday = day(2024, 5, 15);

// A plain task (1), a daily repeating task (2) and a daily template (3) with its occurrences.
Plan mixed_plan() {
  Plan plan = testing::plan_with(
      {task_with_id(1, day(2024, 5, 10)), task_with_id(2, day(2024, 5, 10)), task_with_id(3, day(2024, 5, 10))});
  plan.tasks[1].repeat = Repeat::Daily;
  plan.tasks[2].repeat = Repeat::Daily;
  plan.tasks[2].repeat_template = true;
  // A second holder of identifier 1. The schedule cases and one complete case name 1, so an undo
  // that mixed up the two tasks would fail the whole-plan comparison.
  plan.tasks.push_back(task_with_id(1, std::nullopt, "same identifier, never edited"));
  EXPECT_TRUE(plan.refresh_occurrences(kToday).ok());
  return plan;
}

struct UndoCase {
  const char* name;
  Command command;
  bool ran;
  bool changes;
};

TEST(CommandUndoTest, TellsWhetherTheCommandChangedThePlanAndPutsItBackExactly) {
  const Plan original = mixed_plan();
  // Four tasks are put in by hand, so a fifth must come from refresh_occurrences. The assertion
  // stops the test before tasks[4] could be read out of range.
  ASSERT_GT(original.tasks.size(), 4u);
  const std::string occurrence = id_text(original.tasks[4].id);
  // In "schedule to the same day" task 1 already starts on 10 May, so the command succeeds yet
  // leaves the plan equal. It is the one row where ran and changes differ.
  const UndoCase cases[] = {
      {"create", Command{Command::Create{"New", {}, kToday, kToday, 5}}, true, true},
      {"schedule start", Command{Command::ScheduleStart{"1", day(2024, 6, 1), 30}}, true, true},
      {"schedule due", Command{Command::ScheduleDue{"1", day(2024, 6, 1)}}, true, true},
      {"schedule to the same day", Command{Command::ScheduleStart{"1", day(2024, 5, 10), {}}}, true, false},
      {"complete", Command{Command::Complete{"1"}}, true, true},
      {"complete with a successor", Command{Command::Complete{"2"}}, true, true},
      {"complete an occurrence", Command{Command::Complete{occurrence}}, true, true},
      {"refused: unknown task", Command{Command::Complete{"999"}}, false, false},
      {"refused: invalid identifier", Command{Command::ScheduleDue{"x", kToday}}, false, false},
      {"refused: empty title", Command{Command::Create{" ", {}, {}, {}, {}}}, false, false},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan = original;
    const CommandUndo undo(c.command, plan);
    EXPECT_EQ(c.command.execute(plan, kToday).ok(), c.ran);
    EXPECT_EQ(plan != original, c.changes);
    EXPECT_EQ(undo.changed(plan), c.changes);
    undo.restore(plan);
    EXPECT_EQ(plan, original);
  }
}

}  // namespace
}  // namespace planner
