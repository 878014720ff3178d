/*
 * Checks the functions that narrow a view's task list, the rule that places a task on a chosen
 * day, and the small edits that remove or copy list items. The filters work in place on vectors of
 * pointers, so each test keeps the tasks themselves in a vector or local that outlives the
 * pointers. Results are compared as identifiers in list order, which checks both what was kept and
 * that the order did not change.
 */
#include "workspace/planning/list_filters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/planning/list_edits.h"
#include "workspace/planning/testing/task_ids.h"

namespace planner::workspace {
namespace {

Task task(RecordId id) {
  Task result;
  result.id = id;
  return result;
}

// The pointers go into the caller's vector, so that vector must outlive the result and must not
// grow or be reordered while the result is in use.
std::vector<const Task*> places_of(const std::vector<Task>& tasks) {
  std::vector<const Task*> places;
  for (const Task& t : tasks) places.push_back(&t);
  return places;
}

std::vector<RecordId> ids_of(const std::vector<const Task*>& tasks) {
  std::vector<RecordId> ids;
  for (const Task* t : tasks) ids.push_back(t->id);
  return ids;
}

TEST(ListFiltersTest, ProjectFilterAndCompletion) {
  Task in_seven = task(1);
  in_seven.project = 7;
  Task in_eight = task(2);
  in_eight.project = 8;
  Task loose = task(3);
  Task done_in_seven = task(4);
  done_in_seven.project = 7;
  done_in_seven.completed = true;
  const std::vector<Task> all = {in_seven, in_eight, loose, done_in_seven};
  struct Case {
    CalendarProjectFilter filter;
    bool show_completed;
    std::vector<RecordId> kept;
  };
  const std::vector<Case> cases = {
      {CalendarProjectFilter::all_projects(), true, {1, 2, 3, 4}},
      {CalendarProjectFilter::all_projects(), false, {1, 2, 3}},
      {CalendarProjectFilter::no_project(), true, {3}},
      {CalendarProjectFilter::of_project(7), true, {1, 4}},
      {CalendarProjectFilter::of_project(7), false, {1}},
      {CalendarProjectFilter::of_project(9), true, {}},
  };
  // Each case filters a fresh pointer list, because the filter shrinks the one it is given. For
  // project 7 without completed tasks only 1 is left: 2 is in project 8, 3 has no project and 4 is
  // completed.
  for (const Case& c : cases) {
    std::vector<const Task*> tasks = places_of(all);
    retain_tasks_by_project_filter(tasks, c.filter, c.show_completed);
    EXPECT_EQ(ids_of(tasks), c.kept) << static_cast<int>(c.filter.kind) << " " << c.filter.project;
  }
}

TEST(ListFiltersTest, CompletedTasksAppendedUnlessDeferred) {
  const Task first = task(1);
  Task done = task(2);
  done.completed = true;
  Task done_deferred = task(3);
  done_deferred.completed = true;
  done_deferred.deferred = true;
  const std::vector<Task> more = {task(4), done_deferred, done};
  // The list starts with a pointer to a task outside the second vector, so it may mix tasks of
  // different owners. Of the three candidates, 4 is open and 3 is deferred, which leaves 2 to be
  // appended after 1.
  std::vector<const Task*> tasks = {&first};
  extend_with_completed_tasks(tasks, places_of(more));
  EXPECT_EQ(ids_of(tasks), (std::vector<RecordId>{1, 2}));
}

TEST(ListFiltersTest, FirstOpenOccurrencePerSeries) {
  auto occurrence = [](RecordId id, RecordId series, std::uint32_t day, bool completed) {
    Task t = task(id);
    t.series_id = series;
    t.series_date = Date::ymd(2026, 12, day);
    t.completed = completed;
    return t;
  };
  Task series_without_date = task(9);
  series_without_date.series_id = 100;
  // In series 100 the first open occurrence is 2, on the 15th, so the open 3 on the 16th is
  // dropped. Completed 1 and 5 stay even though they share the series, 4 is the first of its own
  // series, and 9 (a series but no date) and 6 (no series) are left alone.
  std::vector<Task> tasks = {occurrence(1, 100, 14, true),
                             occurrence(2, 100, 15, false),
                             occurrence(3, 100, 16, false),
                             occurrence(4, 200, 16, false),
                             occurrence(5, 100, 17, true),
                             series_without_date,
                             task(6)};
  std::vector<const Task*> places;
  for (const Task& t : tasks) places.push_back(&t);
  keep_first_open_occurrence_per_series(places);
  EXPECT_EQ(task_ids(places), (std::vector<RecordId>{1, 2, 4, 5, 9, 6}));
}

TEST(ListFiltersTest, PlacingTasksOnADay) {
  const auto day = [](std::uint32_t d) { return Date::ymd(2026, 12, d); };
  Task due_tenth = task(1);
  due_tenth.due = day(10);
  Task third_to_fifth = task(2);
  third_to_fifth.start = day(3);
  third_to_fifth.due = day(5);
  Task done = task(3);
  done.completed = true;
  Task near_the_end = task(4);
  // Start and deadline lie three days apart at the very end of the calendar. Placing the task on
  // the day before the last would push the deadline two days past the last day, so there is no
  // placement at all rather than a shortened one.
  near_the_end.start = *Date::latest().plus_days(-3);
  near_the_end.due = Date::latest();
  const Task no_dates = task(5);
  struct Case {
    const char* name;
    Task task;
    Date day;
    std::optional<TaskDates> expected;
  };
  // A move keeps the distance between start and deadline: 3 to 5 December placed on the 7th
  // becomes 7 to 9. A task with only a deadline gets a start on the deadline's day but none after
  // it.
  const std::vector<Case> cases = {
      {"deadline only, on its day", due_tenth, day(10), TaskDates{day(10), day(10)}},
      {"deadline only, after it", due_tenth, day(11), std::nullopt},
      {"moved with its deadline", third_to_fifth, day(7), TaskDates{day(7), day(9)}},
      {"already there", third_to_fifth, day(3), std::nullopt},
      {"earlier, deadline kept apart", third_to_fifth, day(1), TaskDates{day(1), day(3)}},
      {"no dates", no_dates, day(4), TaskDates{day(4), std::nullopt}},
      {"completed", done, day(4), std::nullopt},
      {"deadline beyond the calendar", near_the_end, *Date::latest().plus_days(-1), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(tasks_placeable_on(c.task, c.day), c.expected) << c.name;
}

TEST(ListEditsTest, RemovalsKeepTheOrderOfTheRest) {
  // Blank covers empty text as well as spaces, tabs and the no-break space, whether or not the
  // item is ticked. Text that is kept is not trimmed, so "  Go " retains its spaces.
  std::vector<ChecklistItem> checklist = {{"Pack", true}, {" \t\u00a0", false}, {"", true}, {"  Go ", false}};
  drop_blank_checklist_items(checklist);
  EXPECT_EQ(checklist, (std::vector<ChecklistItem>{{"Pack", true}, {"  Go ", false}}));

  std::vector<Habit> habits = {{1, "Run", {}, {}}, {2, "Read", {}, {}}, {3, "Sleep", {}, {}}};
  remove_habit_by_id(habits, 2);
  // The size is asserted, not just expected, so that a failed removal ends the test before the
  // indexing below.
  ASSERT_EQ(habits.size(), 2u);
  EXPECT_EQ(habits[1].name, "Sleep");

  std::vector<Project> projects = {{1, "A", "", std::nullopt}, {2, "B", "", 1}, {3, "C", "", std::nullopt}};
  remove_project_by_id(projects, 1);
  ASSERT_EQ(projects.size(), 2u);
  EXPECT_EQ(projects[0].name, "B");

  const Task a = task(1);
  const Task b = task(2);
  // The copies follow the order of the pointers, not that of the identifiers.
  EXPECT_EQ(task_ids(clone_task_list({&b, &a})), (std::vector<RecordId>{2, 1}));
}

}  // namespace
}  // namespace planner::workspace
