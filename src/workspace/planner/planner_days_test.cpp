/*
 * Checks which tasks the planner's days show, in what order, and how minutes are counted. Each
 * test on tasks builds a small plan through add and compares titles, so a failure names the tasks
 * concerned. Dates are offsets from a fixed first day, which keeps the results independent of the
 * real date.
 */
#include "workspace/planner/planner_days.h"

#include <gtest/gtest.h>

namespace planner::workspace {
namespace {

const Date kFirst = Date::ymd(2026, 12, 14);
const Date kToday = Date::ymd(2026, 12, 15);

Date day(int offset) { return *kFirst.plus_days(offset); }

// The reference points into the plan's vector, so it may dangle after the next add; set a task's
// fields before adding another.
Task& add(Plan& plan, RecordId id, std::string title, std::optional<Date> start) {
  Task task;
  task.id = id;
  task.title = std::move(title);
  task.start = start;
  plan.tasks.push_back(std::move(task));
  return plan.tasks.back();
}

std::vector<std::string> titles(const std::vector<Task>& tasks) {
  std::vector<std::string> out;
  for (const Task& task : tasks) out.push_back(task.title);
  return out;
}

TEST(PlannerDaysTest, TheStripHoldsFifteenDaysFromItsFirst) {
  Plan plan;
  add(plan, 1, "before", day(-1));
  add(plan, 2, "first", day(0));
  add(plan, 3, "last", day(14));
  add(plan, 4, "after", day(15));
  add(plan, 5, "undated", std::nullopt);
  const auto buckets = planner_day_buckets(plan, kToday, kFirst);
  EXPECT_EQ(titles(buckets[0]), std::vector<std::string>{"first"});
  EXPECT_EQ(titles(buckets[14]), std::vector<std::string>{"last"});
  // The total shows that the three other tasks landed in no list at all, not merely outside the
  // two lists checked above.
  std::size_t shown = 0;
  for (const auto& bucket : buckets) shown += bucket.size();
  EXPECT_EQ(shown, 2u);
}

TEST(PlannerDaysTest, OnlyTheTasksOfThePlannerShow) {
  Plan plan;
  // All five tasks start on the same day and the first four differ from the plain one in a single
  // field, so only that field can hide them.
  add(plan, 1, "deferred", day(1)).deferred = true;
  add(plan, 2, "template", day(1)).repeat_template = true;
  add(plan, 3, "archived", day(1)).archived = kToday;
  add(plan, 4, "trashed", day(1)).trashed = kToday;
  add(plan, 5, "plain", day(1));
  EXPECT_EQ(titles(planner_day_buckets(plan, kToday, kFirst)[1]), std::vector<std::string>{"plain"});
  EXPECT_EQ(titles(planner_day_tasks(plan, kToday, day(1))), std::vector<std::string>{"plain"});
}

TEST(PlannerDaysTest, ADayListsOpenTimedTasksFirstAndCompletedOnesLast) {
  Plan plan;
  add(plan, 1, "done", day(2)).completed = true;
  add(plan, 2, "untimed low", day(2)).priority = Priority::Low;
  add(plan, 3, "untimed high", day(2)).priority = Priority::High;
  add(plan, 4, "at ten", day(2)).time = TimeOfDay::hms(10, 0);
  add(plan, 5, "at nine", day(2)).time = TimeOfDay::hms(9, 0);
  add(plan, 6, "untimed high too", day(2)).priority = Priority::High;
  // The two high-priority tasks tie on everything but the identifier, so 3 comes before 6. The
  // completed task goes last although it was added first.
  const std::vector<std::string> order{"at nine", "at ten", "untimed high", "untimed high too", "untimed low", "done"};
  EXPECT_EQ(titles(planner_day_buckets(plan, kToday, kFirst)[2]), order);
  EXPECT_EQ(titles(planner_day_tasks(plan, kToday, day(2))), order);
}

TEST(PlannerDaysTest, ACompletedTaskCountsTowardTheWorkloadOnlyAsAnEvent) {
  Plan plan;
  add(plan, 1, "open", day(0)).estimate_minutes = 30;
  add(plan, 2, "no estimate", day(0));
  Task& done = add(plan, 3, "done", day(0));
  done.estimate_minutes = 45;
  done.completed = true;
  Task& event = add(plan, 4, "event", day(0));
  event.estimate_minutes = 60;
  event.event = true;
  event.completed = true;
  // 30 for the open task, 0 for the one without an estimate and 60 for the completed event; the 45
  // of the completed ordinary task is left out.
  EXPECT_EQ(planned_minutes(plan.tasks), 90u);
}

TEST(PlannerDaysTest, AvailableMinutesOfTheWorkingDay) {
  struct Case {
    TimeOfDay start;
    TimeOfDay end;
    std::uint64_t minutes;
  };
  const Case cases[] = {
      {TimeOfDay::hms(9, 0), TimeOfDay::hms(17, 0), 480},
      {TimeOfDay::hms(17, 0), TimeOfDay::hms(9, 0), 480},   // the wrong way round: the default day
      {TimeOfDay::hms(10, 0), TimeOfDay::hms(10, 0), 480},  // empty: the default day
      {TimeOfDay::hms(8, 30), TimeOfDay::hms(12, 15), 225},
      {TimeOfDay::hms(9, 0, 0, 500'000'000), TimeOfDay::hms(10, 0), 59},  // truncated
      {TimeOfDay::hms(9, 0), TimeOfDay::hms(9, 0, 59), 0},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, since the cases share one expectation.
    SCOPED_TRACE(c.start.to_string() + "-" + c.end.to_string());
    EXPECT_EQ(available_minutes(c.start, c.end), c.minutes);
  }
}

}  // namespace
}  // namespace planner::workspace
