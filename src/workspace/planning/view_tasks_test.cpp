/*
 * Tests the view lists and the rules for switching views on small plans built in each test. Tasks
 * come from one helper and are told apart by id, so most checks compare a list of ids, which
 * covers both the selection and the order. Plans often store tasks out of order, so that the
 * expected order can come only from sorting. A TaskListSource refers to the test's plan, which
 * must outlive it and the pointers taken from it.
 */
#include "workspace/planning/view_tasks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/planning/testing/language_scope.h"
#include "workspace/planning/testing/task_ids.h"
#include "workspace/planning/view_descriptors.h"
#include "workspace/planning/view_switch.h"

namespace planner::workspace {
namespace {

// A fixed Monday in mid-December, so results do not depend on the day the tests run and nearby
// offsets stay within the month.
const Date kToday = Date::ymd(2026, 12, 14);

// Leaves every other field at its default. The title follows from the id, so task 1 is "Task 1",
// which the focus test relies on.
Task dated(RecordId id, std::optional<Date> start) {
  Task task;
  task.id = id;
  task.title = "Task " + std::to_string(id);
  task.start = start;
  return task;
}

TEST(ViewSwitchTest, SwitchesRefusesOrKeepsTheView) {
  Plan plan;
  // Features are hidden here, not views: FocusTimer is the one that closes the Timer view.
  plan.disabled_features = {AppFeature::Board, AppFeature::FocusTimer};
  struct Case {
    const char* name;
    View current;
    View next;
    ViewSwitch expected;
  };
  const std::vector<Case> cases = {
      {"same project", View::project_view(7), View::project_view(7), ViewSwitch::Unchanged},
      {"other project", View::project_view(7), View::project_view(8), ViewSwitch::Switched},
      {"same tag", View::tag_view("work"), View::tag_view("work"), ViewSwitch::Unchanged},
      {"tag differing in case", View::tag_view("work"), View::tag_view("Work"), ViewSwitch::Switched},
      {"other tag", View::tag_view("work"), View::tag_view("home"), ViewSwitch::Switched},
      {"hidden board", View(ViewKind::Today), View(ViewKind::Board), ViewSwitch::Refused},
      {"hidden focus", View(ViewKind::Today), View(ViewKind::Timer), ViewSwitch::Refused},
      {"shown calendar", View(ViewKind::Today), View(ViewKind::Calendar), ViewSwitch::Switched},
      {"project to today", View::project_view(7), View(ViewKind::Today), ViewSwitch::Switched},
  };
  // The tag rows show that equality covers the payload byte for byte: "work" to "Work" is a
  // switch, while "work" to "work" is not.
  for (const Case& c : cases) EXPECT_EQ(view_switch(plan, c.current, c.next), c.expected) << c.name;
}

TEST(ViewSwitchTest, OnlyFeatureViewsCanBeHidden) {
  Plan plan;
  // Hides every feature from value 0 up to Search, so it hides them all only while Search is the
  // last enumerator.
  for (int feature = 0; feature <= static_cast<int>(AppFeature::Search); ++feature)
    plan.disabled_features.insert(static_cast<AppFeature>(feature));
  // One row per view kind with the feature expected to close it; a new kind needs its row here.
  const std::vector<std::pair<View, std::optional<AppFeature>>> table = {
      {View(ViewKind::Planner), AppFeature::Planner},
      {View(ViewKind::Inbox), std::nullopt},
      {View(ViewKind::Today), std::nullopt},
      {View(ViewKind::Upcoming), AppFeature::Upcoming},
      {View(ViewKind::Someday), std::nullopt},
      {View::project_view(1), std::nullopt},
      {View::tag_view("a"), std::nullopt},
      {View(ViewKind::Search), AppFeature::Search},
      {View(ViewKind::Calendar), AppFeature::Calendar},
      {View(ViewKind::Board), AppFeature::Board},
      {View(ViewKind::Matrix), AppFeature::Matrix},
      {View(ViewKind::Timeline), AppFeature::Timeline},
      {View(ViewKind::Habits), AppFeature::Habits},
      {View(ViewKind::Timer), AppFeature::FocusTimer},
      {View(ViewKind::Archive), std::nullopt},
      {View(ViewKind::Trash), std::nullopt},
      {View(ViewKind::Settings), std::nullopt},
  };
  for (const auto& [view, feature] : table) {
    EXPECT_EQ(view_descriptor(view.kind()).feature, feature) << static_cast<int>(view.kind());
    // With all features hidden, a view stays available exactly when it has none.
    EXPECT_EQ(view_available(plan, view), !feature.has_value()) << static_cast<int>(view.kind());
  }
}

TEST(ViewTasksTest, SameDayTiesFollowTheDateOrder) {
  Plan plan;
  // Five of the tasks share this time, so priority, completion and id have to decide between them.
  const auto nine = TimeOfDay::hms(9, 0);
  Task untimed = dated(9, kToday);
  Task completed = dated(2, kToday);
  completed.time = nine;
  completed.completed = true;
  // High priority, yet expected last: completion outweighs priority in this order.
  completed.priority = Priority::High;
  Task low = dated(3, kToday);
  low.time = nine;
  low.priority = Priority::Low;
  Task high = dated(4, kToday);
  high.time = nine;
  high.priority = Priority::High;
  // Stored before task 5 with the same date, time and priority, so only the id can put 5 ahead of
  // 6.
  Task normal_late_id = dated(6, kToday);
  normal_late_id.time = nine;
  Task normal_early_id = dated(5, kToday);
  normal_early_id.time = nine;
  Task undated_in_search = dated(7, std::nullopt);
  plan.tasks = {completed, low, normal_late_id, untimed, high, normal_early_id, undated_in_search};

  // Untimed 9 comes first, then high 4, normal 5 and 6, low 3 and completed 2. Task 7 has no start
  // and is not in Today.
  EXPECT_EQ(task_ids(view_task_places({plan, kToday, ""}, View(ViewKind::Today))),
            (std::vector<RecordId>{9, 4, 5, 6, 3, 2}));
  // A task without a start comes before every dated one.
  EXPECT_EQ(task_ids(view_task_places({plan, kToday, ""}, View(ViewKind::Search))),
            (std::vector<RecordId>{7, 9, 4, 5, 6, 3, 2}));
}

TEST(ViewTasksTest, SearchMatchesTheLowerCasedText) {
  Plan plan;
  Task report = dated(1, std::nullopt);
  report.title = "Quarterly report";
  Task milk = dated(2, std::nullopt);
  milk.title = "Buy milk";
  plan.tasks = {report, milk};
  // Upper-case text finds "Quarterly report", so case differs on both sides of the comparison. No
  // lowered texts are passed, which also covers searching without them.
  EXPECT_EQ(task_ids(view_task_places({plan, kToday, "REPORT"}, View(ViewKind::Search))), (std::vector<RecordId>{1}));
  // Only the Search view reads the search text.
  EXPECT_EQ(task_ids(view_task_places({plan, kToday, "REPORT"}, View(ViewKind::Inbox))), (std::vector<RecordId>{1, 2}));
}

TEST(ViewTasksTest, ProjectShowsTheFirstOpenOccurrenceOfEachSeries) {
  Plan plan;
  plan.projects = {{7, "Home", "", std::nullopt}};
  // Gives series_date the same day as the start, as for an occurrence that was not moved.
  auto occurrence = [](RecordId id, RecordId series, Date date, bool completed) {
    Task task = dated(id, date);
    task.project = 7;
    task.series_id = series;
    task.series_date = date;
    task.completed = completed;
    return task;
  };
  const Date monday = kToday;
  const Date tuesday = *kToday.plus_days(1);
  const Date wednesday = *kToday.plus_days(2);
  Task loose = dated(20, wednesday);
  loose.project = 7;
  Task archived = dated(21, monday);
  archived.project = 7;
  archived.completed = true;
  archived.archived = monday;
  // Has no project, so it belongs to the archive but must not reach project 7's archived list.
  Task archived_elsewhere = dated(22, monday);
  archived_elsewhere.archived = monday;
  // Series 100 is stored with Wednesday before Tuesday, so taking the first open one in stored
  // order would wrongly keep 12.
  plan.tasks = {occurrence(12, 100, wednesday, false),
                occurrence(11, 100, tuesday, false),
                occurrence(10, 100, monday, true),
                occurrence(13, 200, wednesday, false),
                loose,
                archived,
                archived_elsewhere};

  const ProjectViewTasks lists = project_view_tasks({plan, kToday, ""}, 7);
  // Completed 10 stays beside 11, the first open one of series 100, and 12 is dropped. Series 200
  // keeps its only occurrence, 13, and 20 belongs to no series.
  EXPECT_EQ(task_ids(lists.tasks), (std::vector<RecordId>{10, 11, 13, 20}));
  EXPECT_EQ(task_ids(lists.archived), (std::vector<RecordId>{21}));
}

TEST(ViewTasksTest, UpcomingGroupsSixDaysAndEveryLaterStart) {
  Plan plan;
  plan.tasks = {dated(1, *kToday.plus_days(10)), dated(2, *kToday.plus_days(-1)), dated(3, *kToday.plus_days(2))};
  const UpcomingViewTasks lists = upcoming_view_tasks({plan, kToday, ""});
  EXPECT_EQ(task_ids(lists.tasks), (std::vector<RecordId>{2, 3, 1}));
  // Tasks 3 and 1; overdue task 2 comes from today's list and is not counted.
  EXPECT_EQ(lists.header_count, 2u);

  const auto groups = group_by_start_day(lists.tasks, kToday);
  // Six days from 14 to 19 December, plus the 24th for task 1.
  ASSERT_EQ(groups.size(), 7u);
  std::vector<Date> days;
  for (const auto& [day, tasks] : groups) days.push_back(day);
  EXPECT_EQ(days.front(), kToday);
  EXPECT_EQ(days[5], *kToday.plus_days(5));
  EXPECT_EQ(days.back(), *kToday.plus_days(10));
  ASSERT_EQ(groups.at(kToday).size(), 1u);
  // Task 2 started on the 13th and is filed under today.
  EXPECT_EQ(groups.at(kToday).front()->id, 2u);
  // The 15th has no task but keeps its group.
  EXPECT_TRUE(groups.at(*kToday.plus_days(1)).empty());
  EXPECT_EQ(groups.at(*kToday.plus_days(2)).front()->id, 3u);
}

TEST(ViewTasksTest, DayGroupsStopAtTheLastRepresentableDate) {
  const std::vector<Task> tasks = {dated(1, Date::latest()), dated(2, std::nullopt)};
  // No day follows the latest date, so the usual six groups shrink to one. Task 2 has no start and
  // is left out.
  const auto groups = group_by_start_day({&tasks[0], &tasks[1]}, Date::latest());
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups.at(Date::latest()).size(), 1u);
}

TEST(ViewTasksTest, CalendarFilterAndCompletedTasks) {
  Plan plan;
  plan.projects = {{7, "Home", "", std::nullopt}};
  Task in_project = dated(1, kToday);
  in_project.project = 7;
  Task loose = dated(2, kToday);
  Task done = dated(3, kToday);
  done.completed = true;
  // Starts on 11 December, before the other tasks but inside the month's grid, so its place in the
  // list shows whether the archive was merged by date or appended.
  Task archived = dated(4, *kToday.plus_days(-3));
  archived.completed = true;
  archived.archived = kToday;
  Task archived_deferred = archived;
  archived_deferred.id = 5;
  // The single difference from task 4; it keeps task 5 out of the list even when completed tasks
  // are shown.
  archived_deferred.deferred = true;
  plan.tasks = {in_project, loose, done, archived, archived_deferred};
  const TaskListSource source{plan, kToday, ""};
  const CalendarGrid month = month_grid_first_day(CalendarMode::Month, kToday);
  const auto calendar_tasks = [&](const CalendarProjectFilter& project, bool show_completed) {
    return calendar_view_tasks(source, project, show_completed, month);
  };

  auto filter = CalendarProjectFilter::all_projects();
  EXPECT_EQ(task_ids(calendar_tasks(filter, false)), (std::vector<RecordId>{1, 2}));
  // The archive's completed tasks follow the calendar's own, unsorted into them.
  EXPECT_EQ(task_ids(calendar_tasks(filter, true)), (std::vector<RecordId>{1, 2, 3, 4}));

  filter = CalendarProjectFilter::no_project();
  EXPECT_EQ(task_ids(calendar_tasks(filter, false)), (std::vector<RecordId>{2}));
  filter = CalendarProjectFilter::of_project(7);
  // Completed tasks 3 and 4 have no project, so the filter removes them although completed tasks
  // are shown.
  EXPECT_EQ(task_ids(calendar_tasks(filter, true)), (std::vector<RecordId>{1}));

  // A deleted project's filter falls back to all projects; a present one stays.
  filter = CalendarProjectFilter::of_project(8);
  // Project 8 is not in the plan.
  forget_missing_project_filter(plan, filter);
  EXPECT_EQ(filter, CalendarProjectFilter::all_projects());
  EXPECT_EQ(task_ids(calendar_tasks(filter, false)), (std::vector<RecordId>{1, 2}));
  filter = CalendarProjectFilter::of_project(7);
  forget_missing_project_filter(plan, filter);
  EXPECT_EQ(filter, CalendarProjectFilter::of_project(7));
}

// A period copies only the tasks its grid draws: by start or deadline inside it, or by a
// timed block from an earlier day that runs into its first day.
TEST(ViewTasksTest, CalendarPeriodKeepsTheTasksItsGridDraws) {
  const Date first = kToday;  // a week of seven days from here
  struct Case {
    const char* name;
    std::optional<Date> start;
    std::optional<Date> due;
    std::optional<TimeOfDay> time;
    std::optional<std::uint32_t> estimate;
    bool shown;
  };
  // The period runs from 14 to 20 December. A block from 23:00 on the 13th lasting 120 minutes
  // ends at 01:00 on the 14th and is shown; one of 60 minutes ends at midnight and does not reach
  // that day. Without a time, even an estimate of 600 minutes carries nothing over.
  const Case cases[] = {
      {"starts on the first day", first, std::nullopt, std::nullopt, std::nullopt, true},
      {"starts on the last day", *first.plus_days(6), std::nullopt, std::nullopt, std::nullopt, true},
      {"starts the day after", *first.plus_days(7), std::nullopt, std::nullopt, std::nullopt, false},
      {"due inside, started before", *first.plus_days(-30), *first.plus_days(3), std::nullopt, std::nullopt, true},
      {"started and due before", *first.plus_days(-3), *first.plus_days(-1), std::nullopt, std::nullopt, false},
      {"evening block into the first day", *first.plus_days(-1), std::nullopt, TimeOfDay::hms(23, 0), 120, true},
      {"evening block ending at midnight", *first.plus_days(-1), std::nullopt, TimeOfDay::hms(23, 0), 60, false},
      {"untimed the day before", *first.plus_days(-1), std::nullopt, std::nullopt, 600, false},
      {"no dates", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    Task task = dated(1, c.start);
    task.due = c.due;
    task.time = c.time;
    task.estimate_minutes = c.estimate;
    EXPECT_EQ(task_in_calendar_period(task, first, 7), c.shown) << c.name;
  }

  Plan plan;
  // The 4th, 14th and 23rd of December, of which only the 14th lies in the week.
  plan.tasks = {dated(1, *first.plus_days(-10)), dated(2, first), dated(3, *first.plus_days(9))};
  const TaskListSource source{plan, kToday, ""};
  // One row of seven columns, so the period is seven days long.
  const CalendarGrid week{1, first, 7};
  EXPECT_EQ(task_ids(calendar_view_tasks(source, CalendarProjectFilter::all_projects(), false, week)),
            (std::vector<RecordId>{2}));
}

TEST(ViewTasksTest, MatrixSortsByDeadlineKey) {
  Plan plan;
  Task due_fifth = dated(1, std::nullopt);
  due_fifth.due = Date::ymd(2026, 12, 5);
  Task starts_third = dated(2, Date::ymd(2026, 12, 3));
  Task no_dates = dated(3, std::nullopt);
  Task due_fifth_starts_first = dated(4, Date::ymd(2026, 12, 1));
  due_fifth_starts_first.due = Date::ymd(2026, 12, 5);
  // The sort key is the deadline, or the start where there is none: task 2 has the 3rd, tasks 1
  // and 4 the 5th, and task 3 has no key and goes last. Task 4's start on the 1st does not move it
  // ahead of task 2.
  plan.tasks = {no_dates, due_fifth, starts_third, due_fifth_starts_first};
  // Ties on the 5th keep the date order: the undated-start task 1 before task 4.
  EXPECT_EQ(task_ids(matrix_view_tasks({plan, kToday, ""})), (std::vector<RecordId>{2, 1, 4, 3}));
}

TEST(ViewTasksTest, FocusOffersOpenTasksAndNamesTheTimersTask) {
  // Needed because the fallback text depends on the process-wide language.
  LanguageScope english(Language::English);
  Plan plan;
  Task open = dated(1, kToday);
  Task done = dated(2, kToday);
  done.completed = true;
  Task template_task = dated(3, kToday);
  template_task.repeat_template = true;
  Task trashed = dated(4, kToday);
  trashed.trashed = kToday;
  plan.tasks = {open, done, template_task, trashed};
  // The choices point into plan.tasks, so the plan stays unchanged from here on.
  const auto choices = focus_task_choices(plan);
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices.front()->id, 1u);
  EXPECT_EQ(focus_task_title(choices, 1), "Task 1");
  // Task 2 is in the plan but completed, so it is not among the choices and its title is not used.
  EXPECT_EQ(focus_task_title(choices, 2), "No task");
  EXPECT_EQ(focus_task_title(choices, std::nullopt), "No task");
  // Nested in the English scope: it restores English when it ends, and the outer scope then
  // restores the language from before the test.
  LanguageScope russian(Language::Russian);
  EXPECT_EQ(focus_task_title(choices, 9), "Без задачи");
}

}  // namespace
}  // namespace planner::workspace
