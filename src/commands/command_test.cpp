/*
 * Tests commands through Command::execute on a small plan that the fixture builds anew for each
 * test. Successful commands go through run, refused ones through expect_refused, which also
 * compares the whole plan before and after. The tests of check order use input that breaks several
 * rules at once, so the error returned shows which check came first.
 */
#include "commands/command.h"

#include <gtest/gtest.h>

#include "tests/core/task_fixtures.h"

namespace planner {
namespace {

using testing::day;
using testing::task_with_id;

// A fixed date keeps the results independent of the day the tests run.
const Date kToday = day(2024, 5, 15);

class CommandTest : public ::testing::Test {
 protected:
  // The counter starts at 100, well above the small identifiers the tests pick for their own
  // tasks, so created tasks do not collide with them unless a test wants it.
  CommandTest() {
    plan.projects.push_back(Project{1, "Home", "", std::nullopt});
    plan.next_id = 100;
  }

  // The reference is good only until the next task is appended, which may move the vector's
  // storage; finish with it before calling add again or running a command that appends.
  Task& add(Task task) {
    plan.tasks.push_back(std::move(task));
    return plan.tasks.back();
  }

  CommandResult run(Command command) {
    Result<CommandResult, CommandError> result = command.execute(plan, kToday);
    EXPECT_TRUE(result.ok()) << command_error_code(result.error());
    return std::move(result).value();
  }

  // The command fails with `expected` and leaves the whole plan as it was.
  void expect_refused(Command command, CommandError expected) {
    const Plan before = plan;
    Result<CommandResult, CommandError> result = command.execute(plan, kToday);
    // An assertion rather than an expectation, because there is no error to read after a success.
    // It leaves only this helper; the calling test goes on.
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), expected) << command_error_code(result.error());
    EXPECT_EQ(plan, before);
  }

  Plan plan;
};

Command create(std::string title, std::optional<std::string> project = std::nullopt,
               std::optional<Date> start = std::nullopt, std::optional<Date> due = std::nullopt,
               std::optional<std::uint32_t> estimate = std::nullopt) {
  return Command{Command::Create{std::move(title), std::move(project), start, due, estimate}};
}
Command schedule_start(std::string id, Date date, std::optional<std::uint32_t> estimate = std::nullopt) {
  return Command{Command::ScheduleStart{std::move(id), date, estimate}};
}
Command schedule_due(std::string id, Date date) { return Command{Command::ScheduleDue{std::move(id), date}}; }
Command complete(std::string id) { return Command{Command::Complete{std::move(id)}}; }

TEST_F(CommandTest, CreateAppendsATrimmedTask) {
  // The title is padded with an ideographic space, plain spaces and a tab, so trimming must cover
  // more than ASCII blanks.
  const CommandResult result = run(create("\u3000 Buy milk \t", "1", day(2024, 5, 10), day(2024, 5, 12), 30));
  EXPECT_EQ(result.effect, CommandEffect::Created);
  ASSERT_EQ(plan.tasks.size(), 1u);
  const Task& task = plan.tasks.back();
  EXPECT_EQ(task.id, 100u);
  EXPECT_EQ(task.title, "Buy milk");
  EXPECT_EQ(task.project, 1u);
  EXPECT_EQ(task.start, day(2024, 5, 10));
  EXPECT_EQ(task.due, day(2024, 5, 12));
  EXPECT_EQ(task.estimate_minutes, 30u);
  EXPECT_FALSE(task.event);
  EXPECT_EQ(result.task, task_info_of(task));
  EXPECT_EQ(result.task.id, "100");
  EXPECT_EQ(result.task.project, "1");

  // The first creation took 100 and moved the counter on, so this one gets 101.
  const CommandResult bare = run(create("Call"));
  EXPECT_EQ(bare.task.id, "101");
  EXPECT_EQ(bare.task.project, std::nullopt);
  EXPECT_EQ(bare.task.due, std::nullopt);
  EXPECT_EQ(bare.task.estimate_minutes, std::nullopt);
}

TEST_F(CommandTest, CreateChecksInOrder) {
  add(task_with_id(5));
  const Date may10 = day(2024, 5, 10);
  const Date may9 = day(2024, 5, 9);
  // The first call breaks the title, date, estimate and project rules together. The following
  // calls repair them one by one, so each refusal must come from the next check in line.
  expect_refused(create(" \u00a0 ", "x", may10, may9, 0), CommandError::EmptyTitle);
  expect_refused(create("", std::nullopt), CommandError::EmptyTitle);
  expect_refused(create("Task", "x", may10, may9, 0), CommandError::InvalidDates);
  // Equal start and deadline are allowed, which leaves the zero estimate as the first fault.
  expect_refused(create("Task", "x", may10, may10, 0), CommandError::InvalidEstimate);
  expect_refused(create("Task", "01", may10, may10, 1), CommandError::InvalidId);
  // An empty project text counts as a malformed identifier, not as a task without a project.
  expect_refused(create("Task", "", std::nullopt, std::nullopt, std::nullopt), CommandError::InvalidId);
  expect_refused(create("Task", "99"), CommandError::ProjectNotFound);
  // A task identifier is not a project.
  expect_refused(create("Task", "5"), CommandError::ProjectNotFound);
  // With the counter at its maximum there is no identifier left to give out, even though the rest
  // of the command is valid.
  plan.next_id = kMaxRecordId;
  expect_refused(create("Task", "1"), CommandError::IdExhausted);
}

TEST_F(CommandTest, CreateLeavesAnOlderTaskWithTheSameIdentifierAlone) {
  Task old = task_with_id(100, std::nullopt, "old");
  add(old);
  plan.next_id = 100;  // a damaged counter hands out 100 again
  run(create("new", std::nullopt, std::nullopt, day(2024, 6, 1), 10));
  ASSERT_EQ(plan.tasks.size(), 2u);
  // Fails if creation looks its new task up by identifier and so writes the dates and estimate
  // into the older task 100.
  EXPECT_EQ(plan.tasks[0], old);
  EXPECT_EQ(plan.tasks[1].due, day(2024, 6, 1));
}

TEST_F(CommandTest, ScheduleStartMovesTheDeadlineAlong) {
  Task& task = add(task_with_id(7, day(2024, 5, 10)));
  task.due = day(2024, 5, 12);
  task.deferred = true;
  task.estimate_minutes = 30;
  // The start moves ten days, from May 10 to May 20, and the deadline moves with it from May 12 to
  // May 22, keeping the two days between them. The command also takes the task out of the deferred
  // state, and without an estimate of its own it keeps the 30 minutes.
  const CommandResult result = run(schedule_start("7", day(2024, 5, 20)));
  EXPECT_EQ(result.effect, CommandEffect::Scheduled);
  const Task& changed = plan.tasks[0];
  EXPECT_EQ(changed.start, day(2024, 5, 20));
  EXPECT_EQ(changed.due, day(2024, 5, 22));
  EXPECT_FALSE(changed.deferred);
  EXPECT_EQ(changed.estimate_minutes, 30u);
  EXPECT_EQ(result.task, task_info_of(changed));

  // Moving backwards works the same way: two days earlier turns May 22 into May 20. This time the
  // given estimate replaces the old one.
  run(schedule_start("7", day(2024, 5, 18), 45));
  EXPECT_EQ(plan.tasks[0].due, day(2024, 5, 20));
  EXPECT_EQ(plan.tasks[0].estimate_minutes, 45u);
}

TEST_F(CommandTest, ScheduleStartWithoutAStartKeepsTheDeadline) {
  Task& task = add(task_with_id(7));
  task.due = day(2024, 5, 12);
  // Without an old start there is no distance to keep, so the deadline stays at May 12 and a start
  // on May 13 would fall after it.
  expect_refused(schedule_start("7", day(2024, 5, 13)), CommandError::InvalidDates);
  run(schedule_start("7", day(2024, 5, 12)));
  EXPECT_EQ(plan.tasks[0].start, day(2024, 5, 12));
  EXPECT_EQ(plan.tasks[0].due, day(2024, 5, 12));
}

TEST_F(CommandTest, ScheduleStartRefusesADeadlineBeyondTheCalendar) {
  Task& task = add(task_with_id(7, day(2024, 5, 10)));
  task.due = Date::latest();
  // Moving the start by a single day would push the deadline past the last date that can be
  // represented, so the command is refused instead of cutting the deadline short.
  expect_refused(schedule_start("7", day(2024, 5, 11)), CommandError::InvalidDates);
}

TEST_F(CommandTest, ScheduleDue) {
  add(task_with_id(7, day(2024, 5, 10))).deferred = true;
  // A deadline before the start is refused, whereas one on the same day is accepted below. Unlike
  // a new start, a new deadline does not move the other date.
  expect_refused(schedule_due("7", day(2024, 5, 9)), CommandError::InvalidDates);
  run(schedule_due("7", day(2024, 5, 10)));
  EXPECT_EQ(plan.tasks[0].due, day(2024, 5, 10));
  run(schedule_due("7", day(2024, 5, 14)));
  EXPECT_EQ(plan.tasks[0].start, day(2024, 5, 10));
  EXPECT_EQ(plan.tasks[0].due, day(2024, 5, 14));
  expect_refused(schedule_due("7", day(2024, 5, 9)), CommandError::InvalidDates);
  // The deadline leaves a deferred task in Someday.
  EXPECT_TRUE(plan.tasks[0].deferred);
}

TEST_F(CommandTest, SchedulingToTheSameDateKeepsTheDates) {
  Task& task = add(task_with_id(7, day(2024, 5, 10)));
  task.due = day(2024, 5, 12);
  task.deferred = true;
  const Task before = task;
  // Setting the deadline it already has changes nothing in the task, yet still reports Scheduled.
  // Setting the same start below keeps both dates but clears the deferred flag.
  CommandResult result = run(schedule_due("7", day(2024, 5, 12)));
  EXPECT_EQ(result.effect, CommandEffect::Scheduled);
  EXPECT_EQ(plan.tasks[0], before);
  result = run(schedule_start("7", day(2024, 5, 10)));
  EXPECT_EQ(result.effect, CommandEffect::Scheduled);
  EXPECT_EQ(plan.tasks[0].start, day(2024, 5, 10));
  EXPECT_EQ(plan.tasks[0].due, day(2024, 5, 12));
  EXPECT_FALSE(plan.tasks[0].deferred);
}

TEST_F(CommandTest, ScheduleChecksInOrder) {
  add(task_with_id(1, day(2024, 5, 10))).completed = true;
  add(task_with_id(2, day(2024, 5, 10))).archived = kToday;
  add(task_with_id(3, day(2024, 5, 10))).trashed = kToday;
  add(task_with_id(4, day(2024, 5, 10))).repeat_template = true;
  add(task_with_id(5, day(2024, 5, 10))).due = day(2024, 5, 12);
  // Earlier than each task's start, so as a deadline it would also fail the date check if an
  // earlier check let it through.
  const Date target = day(2024, 5, 1);
  // Zero, a sign, a leading zero, trailing text and an empty text are all malformed, even where a
  // lenient parser would read 5 and find a task.
  for (const char* id : {"0", "+5", "05", "5x", ""}) {
    expect_refused(schedule_start(id, target, 0), CommandError::InvalidId);
    expect_refused(schedule_due(id, target), CommandError::InvalidId);
  }
  expect_refused(schedule_start("6", target, 0), CommandError::TaskNotFound);
  expect_refused(schedule_due("6", target), CommandError::TaskNotFound);
  // One task for each state that blocks editing: completed, archived, trashed and repeat template.
  // The zero estimate shows that the state is checked before it.
  for (const char* id : {"1", "2", "3", "4"}) {
    expect_refused(schedule_start(id, target, 0), CommandError::TaskNotEditable);
    expect_refused(schedule_due(id, target), CommandError::TaskNotEditable);
  }
  // The estimate is checked before the dates.
  expect_refused(schedule_start("5", day(2024, 5, 10), 0), CommandError::InvalidEstimate);
  expect_refused(schedule_due("5", target), CommandError::InvalidDates);
}

TEST_F(CommandTest, CompletePlainTask) {
  add(task_with_id(7, day(2024, 5, 10)));
  const CommandResult result = run(complete("7"));
  EXPECT_EQ(result.effect, CommandEffect::Completed);
  EXPECT_TRUE(result.task.completed);
  EXPECT_EQ(result.task.completed_on, kToday);
  EXPECT_EQ(result.task, task_info_of(plan.tasks[0]));
  EXPECT_EQ(plan.tasks.size(), 1u);
}

TEST_F(CommandTest, CompleteRepeatingTaskOrOccurrence) {
  Task& daily = add(task_with_id(7, day(2024, 5, 10)));
  daily.repeat = Repeat::Daily;
  const CommandResult result = run(complete("7"));
  EXPECT_EQ(result.effect, CommandEffect::OccurrenceCompleted);
  EXPECT_EQ(result.task.id, "7");
  EXPECT_TRUE(result.task.completed);
  ASSERT_EQ(plan.tasks.size(), 2u);
  // The successor starts the day after completion, May 16, not the day after the old start, which
  // would be May 11.
  EXPECT_EQ(plan.tasks[1].start, kToday.succ());

  Task& occurrence = add(task_with_id(8, day(2024, 5, 10)));
  // Belonging to a series is enough for an occurrence result; this task has no repetition set
  // itself.
  occurrence.series_id = 77;
  EXPECT_EQ(run(complete("8")).effect, CommandEffect::OccurrenceCompleted);
}

TEST_F(CommandTest, CompleteChecksInOrder) {
  // Being an event outranks being completed or archived.
  Task& event = add(task_with_id(1, day(2024, 5, 10)));
  event.event = true;
  event.archived = kToday;
  event.completed = true;
  add(task_with_id(2, day(2024, 5, 10))).completed = true;
  // Being completed outranks being trashed, so the refusal is AlreadyCompleted.
  Task& completed_and_trashed = add(task_with_id(3, day(2024, 5, 10)));
  completed_and_trashed.completed = true;
  completed_and_trashed.trashed = kToday;
  add(task_with_id(4, day(2024, 5, 10))).trashed = kToday;
  add(task_with_id(5, day(2024, 5, 10))).archived = kToday;
  add(task_with_id(6, day(2024, 5, 10))).repeat_template = true;

  expect_refused(complete("-1"), CommandError::InvalidId);
  // One more than the largest unsigned 64-bit value is malformed; the largest itself, on the next
  // line, parses and merely names no task.
  expect_refused(complete("18446744073709551616"), CommandError::InvalidId);
  expect_refused(complete("18446744073709551615"), CommandError::TaskNotFound);
  expect_refused(complete("1"), CommandError::EventCompletion);
  expect_refused(complete("2"), CommandError::AlreadyCompleted);
  expect_refused(complete("3"), CommandError::AlreadyCompleted);
  expect_refused(complete("4"), CommandError::TaskNotEditable);
  expect_refused(complete("5"), CommandError::TaskNotEditable);
  expect_refused(complete("6"), CommandError::TaskNotEditable);
}

TEST_F(CommandTest, CompleteWithoutIdentifiersForTheSuccessor) {
  add(task_with_id(7, day(2024, 5, 10))).repeat = Repeat::Daily;
  plan.next_id = kMaxRecordId;
  // The daily task needs an identifier for its successor. Without one the whole completion is
  // refused and the task stays open.
  expect_refused(complete("7"), CommandError::IdExhausted);
}

}  // namespace
}  // namespace planner
