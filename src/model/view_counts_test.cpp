#include "model/view_counts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/task_filters.h"

namespace planner {
namespace {

const Date kToday = Date::ymd(2024, 5, 10);

Date day(int offset) { return *Date::from_days_since_epoch(kToday.days_since_epoch() + offset); }

// One way a task can stand towards the counted views.
struct Shape {
  const char* name;
  std::function<void(Task&)> set;
};

const std::vector<Shape>& shapes() {
  static const std::vector<Shape> table = {
      {"plain", [](Task&) {}},
      {"starts yesterday", [](Task& t) { t.start = day(-1); }},
      {"starts today", [](Task& t) { t.start = day(0); }},
      {"starts tomorrow", [](Task& t) { t.start = day(1); }},
      {"due only", [](Task& t) { t.due = day(0); }},
      {"deferred", [](Task& t) { t.deferred = true; }},
      {"deferred, starts today", [](Task& t) { t.deferred = true, t.start = day(0); }},
      {"repeats", [](Task& t) { t.repeat = Repeat::Weekly; }},
      {"repeat template", [](Task& t) { t.repeat = Repeat::Daily, t.repeat_template = true; }},
      {"repeat template, starts today",
       [](Task& t) { t.repeat = Repeat::Daily, t.repeat_template = true, t.start = day(0); }},
      {"completed, starts today", [](Task& t) { t.completed = true, t.start = day(0); }},
      {"archived", [](Task& t) { t.archived = day(-2); }},
      {"archived, starts today", [](Task& t) { t.archived = day(-2), t.start = day(0); }},
      {"trashed", [](Task& t) { t.trashed = day(-2); }},
      {"trashed and archived", [](Task& t) { t.trashed = day(-2), t.archived = day(-3); }},
  };
  return table;
}

// Every shape without a project, in projects 1 and 2, in project 9 that the plan does not
// hold and in project 0.
std::vector<Task> varied_tasks() {
  std::vector<Task> tasks;
  const std::vector<std::optional<RecordId>> projects = {std::nullopt, 1, 2, 9, 0};
  for (const std::optional<RecordId>& project : projects)
    for (const Shape& shape : shapes()) {
      Task task;
      task.id = static_cast<RecordId>(tasks.size() + 1);
      task.title = shape.name;
      task.project = project;
      shape.set(task);
      tasks.push_back(task);
    }
  return tasks;
}

std::size_t per_view(const std::vector<Task>& tasks, const View& view, Date today) {
  return static_cast<std::size_t>(std::count_if(
      tasks.begin(), tasks.end(), [&](const Task& task) { return task_matches_view(task, view, today); }));
}

TEST(ViewCountsTest, EqualTheCountOfEachViewOnItsOwn) {
  const std::vector<Task> tasks = varied_tasks();
  const std::vector<View> counted = {View(ViewKind::Inbox), View(ViewKind::Today), View::project_view(0),
                                     View::project_view(1), View::project_view(2), View::project_view(3),
                                     View::project_view(9)};
  // The same tasks seen on several days: before, on and after their dates.
  for (const int offset : {-5, -1, 0, 1, 5}) {
    const Date today = day(offset);
    const ViewCounts counts = count_views(tasks, today);
    for (const View& view : counted) {
      SCOPED_TRACE("day " + std::to_string(offset) + ", view kind " + std::to_string(static_cast<int>(view.kind())) +
                   ", project " + std::to_string(view.project()));
      EXPECT_EQ(counts.of(view), per_view(tasks, view, today));
    }
  }
}

TEST(ViewCountsTest, EachShapeCountsWhereItsViewsHoldIt) {
  // One task of each shape in project 1, and one without a project, on kToday.
  for (const Shape& shape : shapes()) {
    SCOPED_TRACE(shape.name);
    for (const std::optional<RecordId> project : {std::optional<RecordId>(), std::optional<RecordId>(1)}) {
      Task task;
      task.project = project;
      shape.set(task);
      const ViewCounts counts = count_views({task}, kToday);
      EXPECT_EQ(counts.inbox, per_view({task}, View(ViewKind::Inbox), kToday));
      EXPECT_EQ(counts.today, per_view({task}, View(ViewKind::Today), kToday));
      EXPECT_EQ(counts.of(View::project_view(1)), per_view({task}, View::project_view(1), kToday));
    }
  }
}

TEST(ViewCountsTest, KnownFiguresAndViewsNotCounted) {
  const ViewCounts counts = count_views(varied_tasks(), kToday);
  // Inbox: plain and due only, without a project. Today: yesterday, today and completed
  // today, in each of the five project settings.
  EXPECT_EQ(counts.inbox, 2u);
  EXPECT_EQ(counts.today, 15u);
  // Everything of project 1 outside the archive and the trash: 15 shapes less 4.
  EXPECT_EQ(counts.of(View::project_view(1)), 11u);
  EXPECT_EQ(counts.of(View::project_view(3)), 0u);
  EXPECT_FALSE(counts.of(View(ViewKind::Upcoming)));
  EXPECT_FALSE(counts.of(View::tag_view("home")));
  EXPECT_EQ(count_views({}, kToday), ViewCounts{});
}

}  // namespace
}  // namespace planner
