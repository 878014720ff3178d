/*
 * Pins down the badge list built for a task row: which badges appear, in what order, and with what
 * text and colour. The fixture holds a plan with one project, a task and a palette; a test shapes
 * the task, then badges() computes the list anew for a given view. Nothing is drawn: the
 * expectations compare returned values. Dates are set relative to a constant day and the language
 * is fixed, so the expected texts don't depend on when or where the tests run.
 */
#include "workspace/components/row_badges.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"

namespace planner::workspace {
namespace {

// A Monday, so the day before it reads "Sun · 13 December", while the day itself reads "Today, 14
// December".
const Date kToday = Date::ymd(2026, 12, 14);

class RowBadgesTest : public ::testing::Test {
 protected:
  // The project goes into the plan because the chip needs its name from there. The task is never
  // inserted: row_badges takes it as an argument, so tests can reshape it freely.
  RowBadgesTest() {
    garden = *plan.insert_project("Garden", std::nullopt);
    task.id = 50;
    task.title = "Task";
  }

  // Reads the task as it is at the call, so a test may change a field between two calls and
  // compare the results.
  std::vector<RowBadge> badges(const View& view = View(ViewKind::Inbox)) const {
    return row_badges(task, plan, view, kToday, colors, palette);
  }

  const LanguageScope english{Language::English};
  // Must stay declared before `colors`, which is computed from it: members are initialised in
  // declaration order.
  const Palette palette = build_palette(Appearance::Nord, Accent::Theme);
  const BadgeColors colors = badge_colors(palette);
  Plan plan;
  RecordId garden = 0;
  Task task;
};

TEST_F(RowBadgesTest, PlainTaskHasAnEmptyLine) { EXPECT_TRUE(badges().empty()); }

TEST_F(RowBadgesTest, EveryBadgeInOrder) {
  task.start = kToday;
  task.time = TimeOfDay::hms(9, 5);
  task.project = garden;
  task.series_id = 7;  // an occurrence: repeat kind Never, yet it repeats
  task.reminder = true;
  // Two of the five items are done, which gives the "2/5" expected below.
  task.checklist = {ChecklistItem{"a", true}, ChecklistItem{"b", true}, ChecklistItem{"c", false},
                    ChecklistItem{"d", false}, ChecklistItem{"e", false}};
  task.description = "Notes";
  task.tags = {"home", "weekend"};
  const std::vector<RowBadge> line = badges();
  std::vector<std::string> texts;
  // A badge without a text is represented by its hover text, so that icons and worded badges can
  // be compared in one ordered list.
  for (const RowBadge& badge : line) texts.push_back(badge.text.empty() ? badge.hover_text : badge.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Today, 14 December · 09:05", "Garden", "Repeat", "Reminder", "2/5",
                                             "Has a description", "#home", "#weekend"}));
  EXPECT_EQ(line[0].color, colors.detail);
  EXPECT_EQ(line[1].kind, RowBadge::Kind::ProjectChip);
  EXPECT_EQ(line[1].color, project_color(palette, garden));
  EXPECT_EQ(line[2].color, colors.repeat);
  EXPECT_EQ(line[3].color, colors.reminder);
  EXPECT_EQ(line[6].kind, RowBadge::Kind::Tag);
}

TEST_F(RowBadgesTest, DateColourAndTheMatrixDeadline) {
  // One row of the table: `shape` edits a fresh task, `text` is the first badge's expected text,
  // and `red` says whether that badge has the overdue colour. An empty `text` means that no badge
  // at all is expected.
  struct Case {
    const char* name;
    std::function<void(Task&)> shape;
    View view;
    std::string text;
    bool red;
  };
  const Date yesterday = *kToday.plus_days(-1);
  const std::vector<Case> cases = {
      {"open, started yesterday", [&](Task& t) { t.start = yesterday; }, View(ViewKind::Inbox), "Sun · 13 December",
       true},
      {"completed", [&](Task& t) { t.start = yesterday, t.completed = true; }, View(ViewKind::Inbox),
       "Sun · 13 December", false},
      {"archived", [&](Task& t) { t.start = yesterday, t.archived = kToday; }, View(ViewKind::Inbox),
       "Sun · 13 December", false},
      {"trashed", [&](Task& t) { t.start = yesterday, t.trashed = kToday; }, View(ViewKind::Inbox), "Sun · 13 December",
       false},
      {"starts today", [&](Task& t) { t.start = kToday; }, View(ViewKind::Inbox), "Today, 14 December", false},
      {"time only", [&](Task& t) { t.time = TimeOfDay::hms(8, 0); }, View(ViewKind::Inbox), "No date · 08:00", false},
      // The matrix shows the deadline, red by the deadline alone.
      {"matrix, past deadline, completed", [&](Task& t) { t.start = kToday, t.due = yesterday, t.completed = true; },
       View(ViewKind::Matrix), "Due · Sun · 13 December", true},
      {"matrix, future deadline, late start", [&](Task& t) { t.start = yesterday, t.due = kToday; },
       View(ViewKind::Matrix), "Due · Today, 14 December", false},
      {"deadline outside the matrix", [&](Task& t) { t.due = yesterday; }, View(ViewKind::Inbox), "", false},
      {"template", [&](Task& t) { t.start = yesterday, t.repeat_template = true, t.repeat = Repeat::Daily; },
       View(ViewKind::Inbox), "Template", false},
  };
  for (const Case& c : cases) {
    // Starts from a default task, so that dates and flags set by the previous case don't carry
    // over.
    task = Task{};
    task.id = 50;
    c.shape(task);
    const std::vector<RowBadge> line = badges(c.view);
    if (c.text.empty()) {
      EXPECT_TRUE(line.empty()) << c.name;
      continue;
    }
    // Stops the test on an empty list, since line[0] is read next.
    ASSERT_FALSE(line.empty()) << c.name;
    EXPECT_EQ(line[0].text, c.text) << c.name;
    // The template's colour is compared after the loop instead.
    if (!task.repeat_template) {
      EXPECT_EQ(line[0].color == colors.overdue, c.red) << c.name;
    }
  }
  // A template shows "Template" in the repeat colour, without the repeat icon.
  ASSERT_EQ(badges().size(), 1u);
  // Uses the task left behind by the loop, so the template case has to stay last in the table.
  EXPECT_EQ(badges()[0].color, colors.repeat);
}

TEST_F(RowBadgesTest, ProjectChipOnlyForAnExistingProjectOutsideItsView) {
  task.project = garden;
  EXPECT_EQ(badges().size(), 1u);
  EXPECT_TRUE(badges(View::project_view(garden)).empty());
  // Any project view leaves the chip out.
  EXPECT_TRUE(badges(View::project_view(garden + 1)).empty());
  // The plan's single project is `garden`, so this identifier names none and the chip is left out
  // although the task has a project set.
  task.project = garden + 3;
  EXPECT_TRUE(badges().empty());
}

TEST_F(RowBadgesTest, ProjectColourByIdentifierModSeven) {
  EXPECT_EQ(project_color(palette, std::nullopt), palette.text_faint);
  // The values sit on both sides of the wrap: 0, 7 and 700 give swatch 0, while 6 and 13 give
  // swatch 6.
  for (RecordId id : {RecordId{0}, RecordId{6}, RecordId{7}, RecordId{13}, RecordId{700}})
    EXPECT_EQ(project_color(palette, id), palette.swatches[id % 7]) << id;
}

}  // namespace
}  // namespace planner::workspace
