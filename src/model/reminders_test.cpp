/*
 * Exercises how a plan splits its reminder candidates around a given now: collecting appends the
 * due ones to `plan.reminders`, while the future query lists the rest and leaves the plan as it
 * was. The entries already in `plan.reminders` tie the two together, since a (task, moment) pair
 * found there is no longer a candidate. Small hand-built plans pin down the boundary, the filters
 * and the ordering. A seeded random test then checks that the two results are disjoint and
 * together give back the full candidate set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "model/plan.h"
#include "tests/core/task_fixtures.h"

namespace planner {
namespace {

using namespace testing;

const Date kToday = day(2025, 3, 5);

// Sets the three fields a candidate needs: start, time and the reminder flag. Clearing one of them
// is enough to silence the task.
Task reminding_task(RecordId id, Date start, TimeOfDay time) {
  Task task = task_with_id(id, start);
  task.time = time;
  task.reminder = true;
  return task;
}

// The due check is `moment <= now`, so 9:00 is not due at 8:59 but is at 9:00.
TEST(CollectDueRemindersTest, ComesDueAtTheExactMinuteOnce) {
  Plan plan = plan_with({reminding_task(3, kToday, TimeOfDay::hms(9, 0))});

  EXPECT_FALSE(plan.collect_due_reminders(at(kToday, 8, 59)));
  EXPECT_TRUE(plan.reminders.empty());

  EXPECT_TRUE(plan.collect_due_reminders(at(kToday, 9, 0)));
  ASSERT_EQ(plan.reminders.size(), 1u);
  EXPECT_EQ(plan.reminders[0], (Reminder{3, at(kToday, 9, 0), "task 3"}));

  // At 9:05 the moment is still in the past; only the stored (3, 9:00) entry keeps it from being
  // appended again.
  const Plan after_first = plan;
  EXPECT_FALSE(plan.collect_due_reminders(at(kToday, 9, 5)));
  EXPECT_EQ(plan, after_first);
}

// Entries are matched by task and moment, so moving the time to 10:00 makes a new pair. The title
// is copied on collection, which is why the first entry keeps "task 3" after the rename.
TEST(CollectDueRemindersTest, ANewMomentRemindsAgainAndTheOldEntryStays) {
  Plan plan = plan_with({reminding_task(3, kToday, TimeOfDay::hms(9, 0))});
  ASSERT_TRUE(plan.collect_due_reminders(at(kToday, 9, 0)));
  plan.tasks[0].time = TimeOfDay::hms(10, 0);
  plan.tasks[0].title = "renamed";

  EXPECT_TRUE(plan.collect_due_reminders(at(kToday, 10, 0)));
  ASSERT_EQ(plan.reminders.size(), 2u);
  EXPECT_EQ(plan.reminders[0], (Reminder{3, at(kToday, 9, 0), "task 3"}));
  EXPECT_EQ(plan.reminders[1], (Reminder{3, at(kToday, 10, 0), "renamed"}));
}

TEST(CollectDueRemindersTest, OnlyOpenTasksWithReminderStartAndTimeRemind) {
  // Each entry breaks exactly one condition of an otherwise valid task, so a failing case number
  // points at one filter.
  const std::vector<std::function<void(Task&)>> silencers = {
      [](Task& t) { t.trashed = kToday; }, [](Task& t) { t.archived = kToday; },
      [](Task& t) { t.completed = true; }, [](Task& t) { t.repeat_template = true; },
      [](Task& t) { t.reminder = false; }, [](Task& t) { t.start.reset(); },
      [](Task& t) { t.time.reset(); },
  };
  for (std::size_t i = 0; i < silencers.size(); ++i) {
    Task task = reminding_task(3, kToday, TimeOfDay::hms(9, 0));
    silencers[i](task);
    Plan plan = plan_with({task});
    // 23:00 is past the 9:00 moment and 0:00 is ahead of it, so the clock alone would let both
    // calls find the task.
    EXPECT_FALSE(plan.collect_due_reminders(at(kToday, 23, 0))) << "case " << i;
    EXPECT_TRUE(plan.future_reminder_moments(at(kToday, 0, 0)).empty()) << "case " << i;
  }
}

// Order follows `plan.tasks`, not id or time: task 9 at 11:00 precedes task 2 at 8:00. Task 5 at
// 13:00 is still ahead at 12:00.
TEST(CollectDueRemindersTest, AppendsInTaskOrder) {
  Plan plan =
      plan_with({reminding_task(9, kToday, TimeOfDay::hms(11, 0)), reminding_task(2, kToday, TimeOfDay::hms(8, 0)),
                 reminding_task(5, kToday, TimeOfDay::hms(13, 0))});
  EXPECT_TRUE(plan.collect_due_reminders(at(kToday, 12, 0)));
  ASSERT_EQ(plan.reminders.size(), 2u);
  EXPECT_EQ(plan.reminders[0].task_id, 9u);
  EXPECT_EQ(plan.reminders[1].task_id, 2u);
}

TEST(FutureReminderMomentsTest, HoldsAMomentUntilItIsDue) {
  const Plan plan = plan_with({reminding_task(3, kToday, TimeOfDay::hms(9, 0))});
  const std::vector<ReminderMoment> expected = {{3, at(kToday, 9, 0)}};
  EXPECT_EQ(plan.future_reminder_moments(at(kToday, 8, 59)), expected);
  EXPECT_TRUE(plan.future_reminder_moments(at(kToday, 9, 0)).empty());
  // A fraction of a second before the moment still counts as ahead.
  const DateTime just_before{kToday, TimeOfDay::hms(8, 59, 59, 999'999'999)};
  EXPECT_EQ(plan.future_reminder_moments(just_before), expected);
}

TEST(FutureReminderMomentsTest, SkipsPairsAlreadyDueAndSortsByTaskThenMoment) {
  Plan plan =
      plan_with({reminding_task(9, kToday, TimeOfDay::hms(11, 0)), reminding_task(2, kToday, TimeOfDay::hms(15, 0)),
                 reminding_task(2, kToday, TimeOfDay::hms(14, 0)), reminding_task(4, kToday, TimeOfDay::hms(12, 0))});
  // Matching ignores the title, so this entry silences task 4 although its text differs.
  plan.reminders.push_back(Reminder{4, at(kToday, 12, 0), "already"});
  const Plan before = plan;

  const std::vector<ReminderMoment> moments = plan.future_reminder_moments(at(kToday, 6, 0));
  const std::vector<ReminderMoment> expected = {{2, at(kToday, 14, 0)}, {2, at(kToday, 15, 0)}, {9, at(kToday, 11, 0)}};
  EXPECT_EQ(moments, expected);
  EXPECT_EQ(plan, before);
}

// Generated plans: for every now, each candidate reminder is either collected or ahead,
// never both and never neither.
TEST(ReminderPartitionProperty, DueAndFutureDivideTheCandidates) {
  std::mt19937_64 random(20250305);
  const auto pick = [&](std::uint64_t n) { return static_cast<std::uint32_t>(random() % n); };
  const auto random_time = [&]() {
    const std::uint32_t nanos = pick(4) == 0 ? pick(1'000'000'000) : 0;
    return TimeOfDay::hms(pick(24), pick(60), pick(3) == 0 ? pick(60) : 0, nanos);
  };

  for (int round = 0; round < 300; ++round) {
    Plan plan;
    const std::uint32_t task_count = pick(12);
    for (std::uint32_t i = 0; i < task_count; ++i) {
      // Up to 11 tasks share ids 1 to 8, so repeated ids, and sometimes identical pairs, occur.
      Task task = reminding_task(1 + pick(8), kToday.plus_days(pick(3)).value(), random_time());
      if (pick(5) == 0) task.reminder = false;
      if (pick(6) == 0) task.time.reset();
      if (pick(8) == 0) task.completed = true;
      if (pick(8) == 0) task.trashed = kToday;
      plan.tasks.push_back(task);
      if (pick(4) == 0 && task.start && task.time)
        plan.reminders.push_back(Reminder{task.id, DateTime{*task.start, *task.time}, "old"});
    }
    // Now lands on, just before or just after task moments, or anywhere.
    DateTime now{kToday.plus_days(pick(3)).value(), random_time()};
    // A purely random now would seldom equal a moment, so three of the four choices sit at or
    // beside the first task's.
    if (!plan.tasks.empty() && plan.tasks[0].start && plan.tasks[0].time) {
      const DateTime moment{*plan.tasks[0].start, *plan.tasks[0].time};
      const DateTime choices[] = {moment, moment.plus_minutes(-1).value(), moment.plus_seconds(0, 1).value(), now};
      now = choices[pick(4)];
    }

    Plan everything = plan;
    // With the latest possible now, collecting yields the whole candidate set.
    everything.collect_due_reminders(DateTime::latest());
    // Collecting appends one entry per task, even for identical pairs, whereas the future query
    // removes duplicates; sets make the two comparable. Starting at the old size skips the seeded
    // entries.
    const std::set<ReminderMoment> candidates = [&] {
      std::set<ReminderMoment> pairs;
      for (std::size_t i = plan.reminders.size(); i < everything.reminders.size(); ++i)
        pairs.emplace(everything.reminders[i].task_id, everything.reminders[i].at);
      return pairs;
    }();

    const std::vector<ReminderMoment> ahead = plan.future_reminder_moments(now);
    Plan collected = plan;
    collected.collect_due_reminders(now);
    std::set<ReminderMoment> due;
    for (std::size_t i = plan.reminders.size(); i < collected.reminders.size(); ++i) {
      EXPECT_LE(collected.reminders[i].at, now);
      due.emplace(collected.reminders[i].task_id, collected.reminders[i].at);
    }

    std::set<ReminderMoment> both;
    // `set_intersection` needs both ranges sorted; `ahead` already comes back in pair order.
    std::set_intersection(due.begin(), due.end(), ahead.begin(), ahead.end(), std::inserter(both, both.end()));
    EXPECT_TRUE(both.empty()) << "round " << round;
    std::set<ReminderMoment> either = due;
    either.insert(ahead.begin(), ahead.end());
    EXPECT_EQ(either, candidates) << "round " << round;
    // Collecting records only moments up to now, so what lies ahead must not change.
    EXPECT_EQ(collected.future_reminder_moments(now), ahead) << "round " << round;
  }
}

}  // namespace
}  // namespace planner
