/*
 * Tests queries through Query::execute against plans filled by hand. Tasks go in through add,
 * questions go through ask and its wrappers, and the answers are compared as identifier lists or
 * whole views. In the ordering tests the tasks are inserted in a different order from the one
 * expected, so an unsorted list fails. The fixed kToday keeps the results independent of the
 * clock.
 */
#include "commands/query.h"

#include <gtest/gtest.h>

#include "tests/core/task_fixtures.h"

namespace planner {
namespace {

using testing::day;
using testing::task_with_id;

const Date kToday = day(2024, 5, 15);

std::vector<std::string> ids_of(const std::vector<TaskInfo>& infos) {
  std::vector<std::string> ids;
  for (const TaskInfo& info : infos) ids.push_back(info.id);
  return ids;
}

class QueryTest : public ::testing::Test {
 protected:
  // The reference points into plan.tasks and holds only until the next add, which may reallocate
  // the vector, so set a task's fields before adding another.
  Task& add(Task task) {
    plan.tasks.push_back(std::move(task));
    return plan.tasks.back();
  }

  // For queries meant to succeed; refusals are tested by calling execute directly. The error code
  // is streamed only if the expectation fails, so result.error() is not read on success.
  QueryResult ask(Query query, Date today = kToday) const {
    Result<QueryResult, CommandError> result = query.execute(plan, today);
    EXPECT_TRUE(result.ok()) << command_error_code(result.error());
    return std::move(result).value();
  }

  std::vector<std::string> listed(Query query) const {
    const QueryResult result = ask(std::move(query));
    return ids_of(std::get<std::vector<TaskInfo>>(result.value));
  }

  DayPlan day_plan(Date date, Date today = kToday) const {
    return std::get<DayPlan>(ask(Query{Query::Day{date}}, today).value);
  }

  Plan plan;
};

Query get(std::string id) { return Query{Query::Get{std::move(id)}}; }
Query find(std::string text) { return Query{Query::Find{std::move(text)}}; }
const Query kInbox{Query::Inbox{}};

TEST_F(QueryTest, GetParsesTheIdentifier) {
  add(task_with_id(18446744073709551615u));
  add(task_with_id(1)).trashed = kToday;
  // Task 1 exists, so a lenient parser would find it for "+1" or "01" and this loop would notice.
  // The refusal has to come from the spelling, not from a missing task.
  for (const char* id : {"0", "+1", "01", "-1", "", "1a", "18446744073709551616"}) {
    const Result<QueryResult, CommandError> result = get(id).execute(plan, kToday);
    ASSERT_FALSE(result.ok()) << '"' << id << '"';
    EXPECT_EQ(result.error(), CommandError::InvalidId) << '"' << id << '"';
  }
  EXPECT_EQ(std::get<TaskInfo>(ask(get("18446744073709551615")).value), task_info_of(plan.tasks[0]));
  // A task in the trash is still answered.
  EXPECT_EQ(std::get<TaskInfo>(ask(get("1")).value).trashed, kToday);
  const Result<QueryResult, CommandError> missing = get("2").execute(plan, kToday);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), CommandError::TaskNotFound);
}

TEST_F(QueryTest, TaskInfoCopiesTheFields) {
  Task task = task_with_id(12, day(2024, 5, 10), "Dentist");
  task.description = "bring card";
  task.project = 3;
  task.due = day(2024, 5, 11);
  task.time = TimeOfDay::hms(8, 30, 15, 500'000'000);
  task.estimate_minutes = 40;
  task.event = true;
  task.completed = true;
  task.completed_on = day(2024, 5, 12);
  task.archived = day(2024, 5, 13);
  task.trashed = day(2024, 5, 14);
  task.deferred = true;
  task.repeat_template = true;
  task.series_id = 9;
  task.series_date = day(2024, 5, 10);
  // Tags have no place in the expected view below, so setting them must make no difference.
  task.tags = {"ignored"};
  // The values are positional and depend on the member order of TaskInfo. The project 3 and the
  // series 9 come out as text, like the task's own identifier.
  const TaskInfo expected{"12",
                          "Dentist",
                          "bring card",
                          "3",
                          day(2024, 5, 10),
                          day(2024, 5, 11),
                          TimeOfDay::hms(8, 30, 15, 500'000'000),
                          40,
                          true,
                          true,
                          day(2024, 5, 12),
                          day(2024, 5, 13),
                          day(2024, 5, 14),
                          true,
                          true,
                          "9",
                          day(2024, 5, 10)};
  EXPECT_EQ(task_info_of(task), expected);
}

TEST_F(QueryTest, InboxInListOrder) {
  const auto inbox_task = [&](RecordId id, std::optional<TimeOfDay> time, bool completed, Priority priority) {
    Task& task = add(task_with_id(id));
    task.time = time;
    task.completed = completed;
    task.priority = priority;
  };
  inbox_task(1, TimeOfDay::hms(9, 0), false, Priority::Normal);
  inbox_task(2, std::nullopt, true, Priority::High);
  inbox_task(3, std::nullopt, false, Priority::Low);
  inbox_task(4, std::nullopt, false, Priority::High);
  inbox_task(5, TimeOfDay::hms(8, 0), true, Priority::Normal);
  inbox_task(6, std::nullopt, false, Priority::High);
  add(task_with_id(7)).due = kToday;  // a deadline alone keeps a task in the inbox
  // From here on each task has one property that keeps it out of the inbox: a start, a project,
  // deferral, repetition, archiving or the trash.
  add(task_with_id(20, kToday));
  add(task_with_id(21)).project = 1;
  add(task_with_id(22)).deferred = true;
  add(task_with_id(23)).repeat = Repeat::Daily;
  add(task_with_id(24)).archived = kToday;
  add(task_with_id(25)).trashed = kToday;

  const Plan before = plan;
  // None of these has a start, so the time decides first: 4, 6, 7, 3 and 2 have none, then come 5
  // at 8:00 and 1 at 9:00. Among the untimed, 2 is last because it is completed, despite its High
  // priority. 4 and 6 tie on High and go by identifier, 7 follows with its default priority, and 3
  // with Low.
  EXPECT_EQ(listed(kInbox), (std::vector<std::string>{"4", "6", "7", "3", "2", "5", "1"}));
  EXPECT_EQ(plan, before);
}

TEST_F(QueryTest, ListOrderByStartTimeCompletionPriorityIdentifier) {
  add(task_with_id(1, day(2024, 5, 2), "x"));
  add(task_with_id(2, day(2024, 5, 1), "x")).time = TimeOfDay::hms(10, 0);
  add(task_with_id(3, day(2024, 5, 1), "x"));
  add(task_with_id(4, std::nullopt, "x")).priority = Priority::Low;
  Task& completed = add(task_with_id(5, day(2024, 5, 1), "x"));
  completed.time = TimeOfDay::hms(10, 0);
  completed.completed = true;
  completed.priority = Priority::High;
  add(task_with_id(6, day(2024, 5, 1), "x")).time = TimeOfDay::hms(9, 59, 59, 1);
  // Task 4 has no start and leads even with Low priority. On 1 May, 3 has no time, 6 is one
  // nanosecond past 9:59:59, and 2 and 5 share 10:00, where the open 2 precedes the completed 5.
  // Task 1 starts a day later and ends the list.
  EXPECT_EQ(listed(find("X")), (std::vector<std::string>{"4", "3", "6", "2", "5", "1"}));
}

TEST_F(QueryTest, FindLowersTheTextAndSkipsTheTrash) {
  add(task_with_id(1, std::nullopt, "Ölwechsel beim Händler"));
  add(task_with_id(2, kToday, "ölwechsel")).archived = kToday;
  Task& template_task = add(task_with_id(3, kToday, "Weekly ÖLWECHSEL"));
  template_task.repeat_template = true;
  add(task_with_id(4, std::nullopt, "Ölwechsel")).trashed = kToday;
  add(task_with_id(5, std::nullopt, "Reifen")).tags = {"ÖL"};

  // Task 5 matches by its tag alone, 2 although archived and 3 although a template; 4 is in the
  // trash. 1 and 5 have no start and so come before 2 and 3, which start today.
  const std::vector<std::string> expected = {"1", "5", "2", "3"};
  EXPECT_EQ(listed(find("öl")), expected);
  EXPECT_EQ(listed(find("ÖL")), expected);
  // Both words occur in task 1 with another between them, so they are matched separately and not
  // as one phrase.
  EXPECT_EQ(listed(find("ÖLWECHSEL händler")), (std::vector<std::string>{"1"}));
  // Blank text matches each task outside the trash, four of the five.
  EXPECT_EQ(listed(find("  ")).size(), 4u);
  EXPECT_TRUE(listed(find("Ölwechselbeim")).empty());
}

TEST_F(QueryTest, DayReplacesIdentifiersWithTaskViews) {
  const Date d = day(2024, 5, 20);
  const auto timed = [&](RecordId id, std::optional<TimeOfDay> time, std::optional<std::uint32_t> estimate) {
    Task& task = add(task_with_id(id, d));
    task.time = time;
    task.estimate_minutes = estimate;
  };
  timed(1, TimeOfDay::hms(10, 0), 60);
  timed(2, TimeOfDay::hms(10, 30), 15);
  timed(3, std::nullopt, 45);
  timed(4, std::nullopt, 90);
  timed(5, TimeOfDay::hms(12, 0), std::nullopt);
  timed(6, std::nullopt, std::nullopt);
  timed(7, std::nullopt, 600);
  // The same identifier on another day is not taken for the day's task.
  add(task_with_id(1, day(2024, 5, 21), "elsewhere"));

  const auto info = [&](RecordId id) { return task_info_of(*plan.find_task(id)); };
  const auto at = [&](unsigned hour, unsigned minute) { return testing::at(d, hour, minute); };
  DayPlan expected;
  expected.date = d;
  expected.work_start = TimeOfDay::hms(9, 0);
  expected.work_end = TimeOfDay::hms(17, 0);
  // Untimed tasks with an estimate go into the gaps around the fixed ones. Task 3 takes 9:00 to
  // 9:45, which leaves 15 minutes before 10:00; that is too short for the 90 of task 4, so it goes
  // to 11:00. Blocks are listed by start, not by identifier.
  expected.blocks = {
      {info(3), {at(9, 0), at(9, 45)}, false, false},
      {info(1), {at(10, 0), at(11, 0)}, true, true},
      {info(2), {at(10, 30), at(10, 45)}, true, true},
      {info(4), {at(11, 0), at(12, 30)}, false, false},
  };
  expected.markers = {{info(5), TimeOfDay::hms(12, 0)}};
  expected.free = {{at(9, 45), at(10, 0)}, {at(12, 30), at(17, 0)}};
  // Task 2 lies within task 1 and adds nothing: 45 + 60 + 90 = 195. The 480 minutes from 9:00 to
  // 17:00 then leave 285, the sum of the free intervals of 15 and 270 minutes.
  expected.busy_minutes = 195;
  expected.free_minutes = 285;
  // The flexible tasks ask for 45 + 90 + 600 = 735 minutes, while the fixed hour leaves 480 - 60 =
  // 420 for them.
  expected.overload_minutes = 735 - 420;
  expected.flexible = {"3", "4", "7"};
  expected.unestimated = {info(6)};
  expected.unplaced = {info(7)};
  EXPECT_EQ(day_plan(d, d), expected);
}

TEST_F(QueryTest, OverdueUsesTheEarlierOfTheDayAndToday) {
  add(task_with_id(1, day(2024, 5, 1)));
  add(task_with_id(2, day(2024, 5, 14)));
  add(task_with_id(3, day(2024, 5, 12)));
  add(task_with_id(4, kToday));
  add(task_with_id(5, day(2024, 5, 18)));
  // Tasks 6 to 10 start early enough to be overdue, but each has one state that excludes it.
  add(task_with_id(6, day(2024, 5, 2))).completed = true;
  add(task_with_id(7, day(2024, 5, 2))).deferred = true;
  add(task_with_id(8, day(2024, 5, 2))).archived = day(2024, 5, 3);
  add(task_with_id(9, day(2024, 5, 2))).trashed = day(2024, 5, 3);
  add(task_with_id(10, day(2024, 5, 2))).repeat_template = true;
  add(task_with_id(11));
  // A past deadline does not count: overdue goes by the start, which this task and 11 lack.
  add(task_with_id(12)).due = day(2024, 5, 1);

  // A later day: what was overdue today.
  EXPECT_EQ(ids_of(day_plan(day(2024, 5, 20)).overdue), (std::vector<std::string>{"1", "3", "2"}));
  // An earlier day: what was overdue then.
  EXPECT_EQ(ids_of(day_plan(day(2024, 5, 13)).overdue), (std::vector<std::string>{"1", "3"}));
  // Task 4 starts today and is left out, as the start must lie strictly before the cutoff. 3 (12
  // May) precedes 2 (14 May) because the list goes by start.
  EXPECT_EQ(ids_of(day_plan(kToday).overdue), (std::vector<std::string>{"1", "3", "2"}));
  // The cutoff is 1 May, the very day task 1 starts, so nothing lies before it.
  EXPECT_TRUE(day_plan(day(2024, 5, 1)).overdue.empty());
}

}  // namespace
}  // namespace planner
