/*
 * Checks which fields a new task takes from the view it is made in, and that nothing else is set.
 * Today and the calendar anchor are fixed, so every expected date is a constant. One test goes on
 * to ask the view's own filter whether the new task would be listed there.
 */
#include "workspace/planning/new_task_defaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/task_filters.h"

namespace planner::workspace {
namespace {

const Date kToday = Date::ymd(2026, 12, 14);
// Lies well away from today and tomorrow, so a start taken from the wrong source shows up as a
// mismatch.
const Date kAnchor = Date::ymd(2027, 1, 20);

TEST(NewTaskDefaultsTest, EachViewImpliesItsFields) {
  struct Case {
    const char* name;
    View view;
    bool event;
    std::optional<Date> date;
    std::optional<Date> start;
  };
  // The two inbox rows differ only in the event flag: the task stays undated and the event falls
  // back to today. In the last two rows the caller's date wins over the date the view would give.
  const std::vector<Case> cases = {
      {"today", View(ViewKind::Today), false, std::nullopt, kToday},
      {"upcoming", View(ViewKind::Upcoming), false, std::nullopt, Date::ymd(2026, 12, 15)},
      {"calendar", View(ViewKind::Calendar), false, std::nullopt, kAnchor},
      {"inbox task", View(ViewKind::Inbox), false, std::nullopt, std::nullopt},
      {"inbox event", View(ViewKind::Inbox), true, std::nullopt, kToday},
      {"board task", View(ViewKind::Board), false, std::nullopt, std::nullopt},
      {"caller's date in today", View(ViewKind::Today), false, Date::ymd(2026, 12, 20), Date::ymd(2026, 12, 20)},
      {"caller's date in calendar", View(ViewKind::Calendar), true, Date::ymd(2026, 12, 1), Date::ymd(2026, 12, 1)},
  };
  for (const Case& c : cases) {
    const Task task = new_task_for_view(c.view, kToday, kAnchor, c.event, c.date);
    EXPECT_EQ(task.start, c.start) << c.name;
    EXPECT_EQ(task.event, c.event) << c.name;
    EXPECT_FALSE(task.project) << c.name;
    EXPECT_TRUE(task.tags.empty()) << c.name;
    EXPECT_FALSE(task.deferred) << c.name;
  }
}

TEST(NewTaskDefaultsTest, ProjectTagAndSomedayViews) {
  Task in_project = new_task_for_view(View::project_view(7), kToday, kAnchor, false, std::nullopt);
  EXPECT_EQ(in_project.project, 7u);
  EXPECT_FALSE(in_project.start);
  Task tagged = new_task_for_view(View::tag_view("deep work"), kToday, kAnchor, false, std::nullopt);
  EXPECT_EQ(tagged.tags, std::vector<std::string>{"deep work"});
  Task someday = new_task_for_view(View(ViewKind::Someday), kToday, kAnchor, false, std::nullopt);
  EXPECT_TRUE(someday.deferred);

  // Apart from what the view implies, a fresh task.
  in_project.project.reset();
  tagged.tags.clear();
  someday.deferred = false;
  EXPECT_EQ(in_project, Task{});
  EXPECT_EQ(tagged, Task{});
  EXPECT_EQ(someday, Task{});
}

// A task made in a tag's view carries the tag as the view is written and stays in the view,
// however the tag is cased.
TEST(NewTaskDefaultsTest, ATaskMadeInATagViewStaysInIt) {
  for (const char* tag : {"Books", "books", "BOOKS", "home", "Дом", "дом"}) {
    const View view = View::tag_view(tag);
    const Task task = new_task_for_view(view, kToday, kAnchor, false, std::nullopt);
    // The tag is stored exactly as the view spells it, with no change of case, also for Cyrillic.
    EXPECT_EQ(task.tags, std::vector<std::string>{tag});
    EXPECT_TRUE(task_matches_view(task, view, kToday)) << tag;
  }
}

TEST(NewTaskDefaultsTest, TomorrowBeyondTheRange) {
  // An Upcoming task on the last representable day has no tomorrow: a task gets no date,
  // an event starts today.
  EXPECT_FALSE(new_task_for_view(View(ViewKind::Upcoming), Date::latest(), kAnchor, false, std::nullopt).start);
  // With no tomorrow to use, the event fallback supplies today, which here is the last day itself.
  EXPECT_EQ(new_task_for_view(View(ViewKind::Upcoming), Date::latest(), kAnchor, true, std::nullopt).start,
            Date::latest());
}

}  // namespace
}  // namespace planner::workspace
