/*
 * Checks completing and reopening tasks, the successors that repeating tasks leave behind, and the
 * automatic completion of events whose moment has come. The tests build a small plan, complete a
 * task by identifier on a chosen day, and compare tasks, dates and next_id. Two kinds of
 * repetition are covered: a plain repeating task, which appends its own successor, and a template,
 * whose occurrences are generated from it. Where a call must have no effect or must fail, the
 * whole plan is compared with a copy taken before.
 */
#include "model/completion.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/plan.h"
#include "tests/core/task_fixtures.h"

namespace planner {
namespace {

using namespace testing;

const Date kToday = day(2025, 3, 5);

// Gives a plain repeating task; a test that needs a series sets repeat_template on it afterwards.
Task repeating(RecordId id, Repeat kind, Date start) {
  Task task = task_with_id(id, start);
  task.repeat = kind;
  return task;
}

TEST(SetTaskCompletedTest, CompletesOnceAndLeavesTheBoard) {
  Task task = task_with_id(4, kToday);
  task.in_progress = true;
  task.custom_board_column = 9;
  Plan plan = plan_with({task});

  ASSERT_TRUE(plan.complete_or_reopen(4, kToday, false));
  Task expected = task;
  expected.completed = true;
  expected.completed_on = kToday;
  expected.archived = kToday;
  expected.in_progress = false;
  expected.custom_board_column.reset();
  EXPECT_EQ(plan.tasks, std::vector<Task>{expected});

  const Plan once = plan;
  // Completing again succeeds but returns early, so the completion date stays 5 March and does not
  // become 9 March.
  ASSERT_TRUE(plan.complete_or_reopen(4, day(2025, 3, 9), false));
  EXPECT_EQ(plan, once);
}

TEST(SetTaskCompletedTest, WithoutArchiveImmediatelyTheArchiveDateStaysAsItWas) {
  Task archived = task_with_id(5);
  archived.archived = day(2025, 1, 2);
  Plan plan = plan_with({task_with_id(4), archived});
  plan.archive_immediately = false;
  ASSERT_TRUE(plan.complete_or_reopen(4, kToday, false));
  ASSERT_TRUE(plan.complete_or_reopen(5, kToday, false));
  EXPECT_EQ(plan.tasks[0].completed_on, kToday);
  EXPECT_FALSE(plan.tasks[0].archived);
  // Without the setting the archive date is neither written nor cleared, so the date from January
  // survives the completion.
  EXPECT_EQ(plan.tasks[1].archived, day(2025, 1, 2));
}

TEST(SetTaskCompletedTest, ReopenClearsCompletionAndArchive) {
  Task done = completed_task(4, kToday);
  // Never completed, only archived: reopening has to bring such a task back too.
  Task archived_only = task_with_id(5);
  archived_only.archived = kToday;
  Plan plan = plan_with({done, archived_only});
  ASSERT_TRUE(plan.complete_or_reopen(4, kToday, true));
  ASSERT_TRUE(plan.complete_or_reopen(5, kToday, true));
  // Equality with a fresh task shows that no trace of the completion is left.
  EXPECT_EQ(plan.tasks[0], task_with_id(4));
  EXPECT_EQ(plan.tasks[1], task_with_id(5));
}

TEST(SetTaskCompletedTest, EventsTemplatesTrashAndUnknownIdentifiersAreLeftAlone) {
  const std::vector<std::function<void(Task&)>> states = {
      [](Task& t) { t.event = true; },
      [](Task& t) {
        t.repeat = Repeat::Daily;
        t.repeat_template = true;
      },
      [](Task& t) { t.trashed = kToday; },
  };
  for (std::size_t i = 0; i < states.size(); ++i) {
    for (bool reopen : {false, true}) {
      Task task = task_with_id(4, kToday);
      states[i](task);
      // Gives the reopening something to clear; otherwise the plan would stay equal even if the
      // task were wrongly reopened.
      if (reopen) task.completed = true;
      Plan plan = plan_with({task});
      const Plan before = plan;
      EXPECT_TRUE(plan.complete_or_reopen(4, kToday, reopen)) << "case " << i;
      EXPECT_TRUE(plan.complete_or_reopen(99, kToday, reopen)) << "case " << i;
      EXPECT_EQ(plan, before) << "case " << i;
    }
  }
  // A task that is not an event is never completed as one.
  Plan plan = plan_with({task_with_id(4)});
  const Plan before = plan;
  // Called directly because complete_or_reopen passes false for the event flag.
  EXPECT_TRUE(set_task_completed(plan, 4, kToday, false, true));
  EXPECT_EQ(plan, before);
}

TEST(SetTaskCompletedTest, DailySuccessorStartsAfterTheCompletionDayAndIsNotDuplicated) {
  const Date start = day(2025, 3, 2);
  Task task = repeating(4, Repeat::Daily, start);
  // Due two days after the start; the successor must keep that distance.
  task.due = day(2025, 3, 4);
  task.checklist = {{"step", true}};
  task.focus_sessions = 3;
  Plan plan = plan_with({task});

  ASSERT_TRUE(plan.complete_or_reopen(4, kToday, false));
  ASSERT_EQ(plan.tasks.size(), 2u);
  EXPECT_EQ(plan.tasks[0].series_id, 4u);
  const Task& next = plan.tasks[1];
  EXPECT_EQ(next.id, 5u);
  // The next daily date after the start would be 3 March, but that is already past on the
  // completion day, so the successor starts on 6 March and is due on 8 March.
  EXPECT_EQ(next.start, day(2025, 3, 6));
  EXPECT_EQ(next.due, day(2025, 3, 8));
  EXPECT_EQ(next.series_id, 4u);
  EXPECT_EQ(next.repeat, Repeat::Daily);
  EXPECT_FALSE(next.completed || next.completed_on || next.archived);
  // The copy starts afresh: checklist steps are unticked and focus sessions go back to zero.
  EXPECT_FALSE(next.checklist[0].done);
  EXPECT_EQ(next.focus_sessions, 0u);
  EXPECT_EQ(plan.next_id, 6u);

  ASSERT_TRUE(plan.complete_or_reopen(4, kToday, true));
  // The same completion day leads to 6 March again, which the plan already holds, so neither a
  // task nor an identifier is used up.
  ASSERT_TRUE(plan.complete_or_reopen(4, kToday, false));
  EXPECT_EQ(plan.tasks.size(), 2u);
  EXPECT_EQ(plan.next_id, 6u);
}

TEST(SetTaskCompletedTest, CompletingAReopenedTaskOnALaterDayMakesNoSecondSuccessor) {
  Plan plan = plan_with({repeating(4, Repeat::Daily, day(2025, 1, 10))});
  ASSERT_TRUE(plan.complete_or_reopen(4, day(2025, 1, 15), false));
  ASSERT_EQ(plan.tasks.size(), 2u);
  EXPECT_EQ(plan.tasks[1].start, day(2025, 1, 16));
  const RecordId next_id = plan.next_id;

  ASSERT_TRUE(plan.complete_or_reopen(4, day(2025, 1, 15), true));
  // Completion on the 17th would call for a successor on the 18th, which no task has yet, so
  // comparing dates alone would add one. The open task of the 16th, later than the 10th and in the
  // same series, prevents it.
  ASSERT_TRUE(plan.complete_or_reopen(4, day(2025, 1, 17), false));
  ASSERT_EQ(plan.tasks.size(), 2u) << "the open successor of 01-16 stands for the series";
  EXPECT_TRUE(plan.tasks[0].completed);
  EXPECT_EQ(plan.tasks[0].completed_on, day(2025, 1, 17));
  EXPECT_EQ(plan.next_id, next_id);

  // Once that successor is done, completing it goes on with the series as usual.
  const RecordId second = plan.tasks[1].id;
  // No open task later than the 16th is left in the series, so this time the 18th is appended.
  ASSERT_TRUE(plan.complete_or_reopen(second, day(2025, 1, 17), false));
  ASSERT_EQ(plan.tasks.size(), 3u);
  EXPECT_EQ(plan.tasks[2].start, day(2025, 1, 18));
  EXPECT_EQ(plan.tasks[2].series_id, 4u);
}

TEST(SetTaskCompletedTest, MonthlySuccessorKeepsTheClampedDay) {
  Plan plan = plan_with({repeating(4, Repeat::Monthly, day(2025, 1, 31))});
  ASSERT_TRUE(plan.complete_or_reopen(4, day(2025, 2, 10), false));
  ASSERT_EQ(plan.tasks.size(), 2u);
  // February has no 31st, so the date falls back to its last day.
  EXPECT_EQ(plan.tasks[1].start, day(2025, 2, 28));

  const RecordId second = plan.tasks[1].id;
  ASSERT_TRUE(plan.complete_or_reopen(second, day(2025, 3, 1), false));
  ASSERT_EQ(plan.tasks.size(), 3u);
  // Counted from the successor's own start on the 28th; the 31st of the first task is not
  // restored.
  EXPECT_EQ(plan.tasks[2].start, day(2025, 3, 28));
  EXPECT_EQ(plan.tasks[2].series_id, 4u);
}

TEST(SetTaskCompletedTest, NoSuccessorWithoutAFixedRepetition) {
  // A plain task that repeats after completion gets no successor here; that kind goes on through a
  // template, as in the series tests below.
  for (Repeat kind : {Repeat::Never, Repeat::AfterCompletion}) {
    Plan plan = plan_with({repeating(4, kind, kToday)});
    ASSERT_TRUE(plan.complete_or_reopen(4, kToday, false));
    EXPECT_EQ(plan.tasks.size(), 1u);
    EXPECT_TRUE(plan.tasks[0].completed);
  }
}

TEST(SetTaskCompletedTest, SuccessorWithoutIdentifiersLeavesThePlanAsItWas) {
  Plan plan = plan_with({repeating(4, Repeat::Weekly, kToday)});
  // No identifier is left for the successor. The failure comes before the completed copy is
  // written back, so the task stays open.
  plan.next_id = kMaxRecordId;
  const Plan before = plan;
  EXPECT_EQ(plan.complete_or_reopen(4, kToday, false), Status<IdsExhausted>(err(IdsExhausted{})));
  EXPECT_EQ(plan, before);
}

// An after-completion series: completing its occurrence lets it generate the next one.
Plan after_completion_series() {
  Task series = repeating(7, Repeat::AfterCompletion, day(2025, 3, 1));
  series.repeat_template = true;
  series.repeat_rule.interval = 2;
  Plan plan = plan_with({series});
  // Generates the first occurrence, so the template is tasks[0] and the occurrence tasks[1].
  // EXPECT is used because ASSERT works only in functions that return void.
  EXPECT_TRUE(plan.refresh_occurrences(day(2025, 3, 1)));
  EXPECT_EQ(plan.tasks.size(), 2u);
  return plan;
}

TEST(SetTaskCompletedTest, CompletingAnOccurrenceGeneratesTheNextOne) {
  Plan plan = after_completion_series();
  const RecordId first = plan.tasks[1].id;
  ASSERT_TRUE(plan.complete_or_reopen(first, kToday, false));
  ASSERT_EQ(plan.tasks.size(), 3u);
  EXPECT_TRUE(plan.tasks[1].completed);
  EXPECT_EQ(plan.tasks[2].series_id, 7u);
  // Two days, the interval, after the completion on 5 March; the occurrence's own start on 1 March
  // does not count.
  EXPECT_EQ(plan.tasks[2].start, day(2025, 3, 7));
}

// An occurrence completed ten days before its date: the next one comes after the
// occurrence's own date, never before it.
TEST(SetTaskCompletedTest, EarlyCompletionOfAnAfterCompletionOccurrence) {
  struct Case {
    const char* name;
    Repeat kind;
    bool repeat_after_completion;
  };
  // Both ways of asking for repetition after completion must give the same dates.
  const Case cases[] = {
      {"AfterCompletion every day", Repeat::AfterCompletion, false},
      {"Daily repeating after completion", Repeat::Daily, true},
  };
  for (const Case& c : cases) {
    Task series = repeating(7, c.kind, day(2025, 1, 20));
    series.repeat_template = true;
    series.repeat_after_completion = c.repeat_after_completion;
    Plan plan = plan_with({series});
    ASSERT_TRUE(plan.refresh_occurrences(day(2025, 1, 10))) << c.name;
    ASSERT_EQ(plan.tasks.size(), 2u) << c.name;
    ASSERT_EQ(plan.tasks[1].start, day(2025, 1, 20)) << c.name;

    ASSERT_TRUE(plan.complete_or_reopen(plan.tasks[1].id, day(2025, 1, 10), false)) << c.name;
    ASSERT_EQ(plan.tasks.size(), 3u) << c.name;
    EXPECT_EQ(plan.tasks[2].series_id, 7u) << c.name;
    // One day after the completion would be 11 January, which lies before the occurrence itself,
    // so counting starts from the 20th.
    EXPECT_EQ(plan.tasks[2].start, day(2025, 1, 21)) << c.name;
  }
}

TEST(SetTaskCompletedTest, OccurrenceWhoseSeriesRunsOutOfIdentifiersStaysOpen) {
  Plan plan = after_completion_series();
  // Set only after the first occurrence exists, so that the failure hits the completion and not
  // the setup. The completed version is already in the plan when generating fails, and the old
  // task has to be put back.
  plan.next_id = kMaxRecordId;
  const Plan before = plan;
  EXPECT_FALSE(plan.complete_or_reopen(plan.tasks[1].id, kToday, false));
  EXPECT_EQ(plan, before);
}

// Without a time the event lasts all day.
Task event_on(RecordId id, Date date, std::optional<TimeOfDay> time) {
  Task task = task_with_id(id, date);
  task.event = true;
  task.time = time;
  return task;
}

TEST(CompleteEndedEventsTest, AllDayEventsEndWithTheirDayTimedOnesAtTheirStart) {
  Plan plan = plan_with({event_on(1, kToday, std::nullopt), event_on(2, kToday, TimeOfDay::hms(9, 0))});

  EXPECT_FALSE(plan.complete_ended_events(at(kToday, 8, 59)));
  EXPECT_FALSE(plan.tasks[0].completed || plan.tasks[1].completed);

  // The start time itself counts as reached. The all-day event of the same date stays open.
  EXPECT_TRUE(plan.complete_ended_events(at(kToday, 9, 0)));
  EXPECT_FALSE(plan.tasks[0].completed);
  EXPECT_TRUE(plan.tasks[1].completed);
  EXPECT_EQ(plan.tasks[1].completed_on, kToday);

  // The timed event is already done and the all-day one still has a minute to go, so nothing
  // changes.
  EXPECT_FALSE(plan.complete_ended_events(at(kToday, 23, 59)));
  EXPECT_TRUE(plan.complete_ended_events(at(day(2025, 3, 6), 0, 0)));
  EXPECT_TRUE(plan.tasks[0].completed);
  // The completion date is the day of the call, not the date of the event.
  EXPECT_EQ(plan.tasks[0].completed_on, day(2025, 3, 6));
}

TEST(CompleteEndedEventsTest, RemindsBeforeCompleting) {
  Task event = event_on(1, kToday, TimeOfDay::hms(9, 0));
  event.reminder = true;
  Plan plan = plan_with({event});
  EXPECT_TRUE(plan.complete_ended_events(at(kToday, 9, 30)));
  EXPECT_TRUE(plan.tasks[0].completed);
  // The reminder carries the event's own moment, 9:00, and not the 9:30 of the call. Completing
  // first would have lost it, as a completed event no longer reminds.
  EXPECT_EQ(plan.reminders, (std::vector<Reminder>{{1, at(kToday, 9, 0), "task 1"}}));
}

TEST(CompleteEndedEventsTest, WithoutEndedEventsNothingIsCollected) {
  Task task = task_with_id(1, kToday);
  task.time = TimeOfDay::hms(9, 0);
  // This reminder is past at noon, but the task is not an event. With no ended event the call
  // returns before it collects reminders, so the list stays empty.
  task.reminder = true;
  Task finished = event_on(2, day(2025, 3, 1), std::nullopt);
  finished.completed = true;
  Task archived = event_on(3, day(2025, 3, 1), std::nullopt);
  archived.archived = kToday;
  Task trashed = event_on(4, day(2025, 3, 1), std::nullopt);
  trashed.trashed = kToday;
  Task undated = event_on(5, kToday, std::nullopt);
  // Without a start there is no moment at which the event could end.
  undated.start.reset();
  Plan plan = plan_with({task, finished, archived, trashed, undated, event_on(6, kToday, TimeOfDay::hms(18, 0))});
  const Plan before = plan;
  EXPECT_FALSE(plan.complete_ended_events(at(kToday, 12, 0)));
  EXPECT_EQ(plan, before);
}

// Two tasks share an identifier and the first is not an event: completing by identifier
// reaches only the first, so nothing changes and the call must not claim a change.
TEST(CompleteEndedEventsTest, ReportsNoChangeWhenTheCompletionHadNoEffect) {
  // The second task is found as ended, but the lookup by its identifier stops at the first, whose
  // event flag does not match.
  Plan plan = plan_with({task_with_id(1), event_on(1, day(2025, 3, 1), std::nullopt)});
  const Plan before = plan;
  EXPECT_FALSE(plan.complete_ended_events(at(kToday, 12, 0)));
  EXPECT_EQ(plan, before);
}

TEST(CompleteEndedEventsTest, AnEventThatCannotCompleteIsSkipped) {
  Task repeating_event = event_on(1, day(2025, 3, 1), std::nullopt);
  repeating_event.repeat = Repeat::Daily;
  Plan plan = plan_with({repeating_event, event_on(2, day(2025, 3, 1), std::nullopt)});
  // The daily event needs an identifier for its successor and so stays open. Event 2 does not
  // repeat, needs none, and must still be completed, which makes the call report a change.
  plan.next_id = kMaxRecordId;
  EXPECT_TRUE(plan.complete_ended_events(at(kToday, 12, 0)));
  EXPECT_FALSE(plan.tasks[0].completed);
  EXPECT_TRUE(plan.tasks[1].completed);
  EXPECT_EQ(plan.tasks.size(), 2u);
}

}  // namespace
}  // namespace planner
