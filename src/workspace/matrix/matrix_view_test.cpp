/*
 * Checks how tasks fall into the four quadrants and how the Matrix view paints them. The first two
 * tests call the sorting, text and colour functions directly. The fixture's tests run whole frames
 * and judge the painted texts, their positions and the discs. Due and start dates count from the
 * fixed kToday, so no result hangs on the clock. Expected values are indexed by a quadrant's
 * number or written in the order Do, Schedule, Delegate, Defer, so a new order of the quadrants
 * breaks them.
 */
#include "workspace/matrix/matrix_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "workspace/central/testing/central_frames.h"
#include "workspace/matrix/matrix_quadrants.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/planning/testing/task_ids.h"
#include "workspace/theme/shared_palette.h"

namespace planner::workspace {
namespace {

using testing::add_task;
using testing::CentralFrames;

const Date kToday = Date::ymd(2026, 12, 14);

// The result is dereferenced unchecked, so an offset must stay where plus_days yields a date.
Date day(std::int64_t offset) { return *kToday.plus_days(offset); }

TEST(MatrixQuadrantTest, ImportanceAndUrgency) {
  struct Case {
    const char* name;
    Priority priority;
    std::optional<Date> start;
    std::optional<Date> due;
    Quadrant quadrant;
  };
  // A due date settles urgency alone: due tomorrow but started yesterday is still Schedule. A past
  // start makes a task urgent only when it has no due date.
  const std::vector<Case> cases = {
      {"High due today", Priority::High, std::nullopt, kToday, Quadrant::Do},
      {"High overdue", Priority::High, std::nullopt, day(-2), Quadrant::Do},
      {"High started yesterday, no due date", Priority::High, day(-1), std::nullopt, Quadrant::Do},
      {"High due tomorrow, started yesterday", Priority::High, day(-1), day(1), Quadrant::Schedule},
      {"High without dates", Priority::High, std::nullopt, std::nullopt, Quadrant::Schedule},
      {"Normal without dates", Priority::Normal, std::nullopt, std::nullopt, Quadrant::Defer},
      {"Low without dates", Priority::Low, std::nullopt, std::nullopt, Quadrant::Defer},
      {"Low due today", Priority::Low, std::nullopt, kToday, Quadrant::Delegate},
      {"Low due yesterday", Priority::Low, std::nullopt, day(-1), Quadrant::Delegate},
      {"Normal due next week, started last week", Priority::Normal, day(-7), day(7), Quadrant::Defer},
  };
  Plan plan;
  std::array<std::vector<std::string>, kQuadrants.size()> expected;
  for (const Case& c : cases) {
    Task task;
    // Ids run from 1 to 10, one per case, so that find_listed can tell the tasks apart.
    task.id = plan.tasks.size() + 1;
    task.title = c.name;
    task.priority = c.priority;
    task.start = c.start;
    task.due = c.due;
    EXPECT_EQ(matrix_quadrant(task, kToday), c.quadrant) << c.name;
    plan.tasks.push_back(task);
    expected[static_cast<std::size_t>(c.quadrant)].push_back(task.title);
  }
  // The pointers are taken only once plan.tasks is complete, since a push_back may move the tasks
  // and leave earlier pointers dangling.
  std::vector<const Task*> places;
  for (const Task& task : plan.tasks) places.push_back(&task);
  // Split in one pass, each quadrant keeping the list's order.
  const QuadrantTasks split = split_into_quadrants(plan, places, kToday);
  for (const Quadrant q : kQuadrants) {
    std::vector<std::string> titles;
    for (const ListedTask& task : split[static_cast<std::size_t>(q)]) titles.push_back(find_listed(plan, task)->title);
    EXPECT_EQ(titles, expected[static_cast<std::size_t>(q)]) << quadrant_title(q);
  }
  // The switch lies exactly between these widths: 519 stacks the cards, 520 puts them side by
  // side.
  EXPECT_FALSE(matrix_side_by_side(519));
  EXPECT_TRUE(matrix_side_by_side(520));
}

TEST(MatrixQuadrantTest, TextsAndColours) {
  const Palette palette = build_palette(Appearance::Nord, Accent::Theme);
  const std::vector<Color> colors = {palette.danger, palette.accent, palette.warning, palette.text_secondary};
  const LanguageScope english{Language::English};
  std::vector<std::string> titles;
  for (Quadrant q : kQuadrants) {
    titles.push_back(std::string(quadrant_title(q)) + " / " + quadrant_subtitle(q));
    EXPECT_EQ(quadrant_color(q, palette), colors[static_cast<std::size_t>(q)]);
  }
  EXPECT_EQ(titles,
            (std::vector<std::string>{"Do / Important and urgent", "Schedule / Important, not urgent",
                                      "Delegate / Urgent, not important", "Defer / Neither important nor urgent"}));
  // From here on this scope's language applies. It ends before the English one, as locals are
  // destroyed in reverse order.
  const LanguageScope russian{Language::Russian};
  titles.clear();
  for (Quadrant q : kQuadrants) titles.push_back(std::string(quadrant_title(q)) + " / " + quadrant_subtitle(q));
  EXPECT_EQ(titles,
            (std::vector<std::string>{"Сделать / Важно и срочно", "Запланировать / Важно, но не срочно",
                                      "Делегировать / Срочно, но не важно", "Отложить / Не важно и не срочно"}));
}

class MatrixViewTest : public ::testing::Test {
 protected:
  // The palette must be published before a frame is shown, because the dots are compared with what
  // read_palette gives back.
  void SetUp() override {
    publish_palette(build_palette(Appearance::Nord, Accent::Theme));
    view.app.view = ViewKind::Matrix;
  }
  // Only a whole text counts, so "Do" is not found inside a longer text.
  std::size_t count(const std::string& text) const {
    std::size_t n = 0;
    for (const std::string& t : view.texts())
      if (t == text) ++n;
    return n;
  }
  // Declared before the frames, so the language is set before they are built and outlasts them.
  const LanguageScope english{Language::English};
  CentralFrames view;
};

TEST_F(MatrixViewTest, EmptyQuadrantsKeepTheirCards) {
  view.show();
  EXPECT_EQ(count("No tasks"), 4u);
  EXPECT_EQ(count("0"), 4u);
  for (const char* title : {"Do", "Schedule", "Delegate", "Defer"}) EXPECT_EQ(count(title), 1u) << title;
}

TEST_F(MatrixViewTest, QuadrantsListTheirTasksInListOrderTwoByTwoOrStacked) {
  // Each task is filled in before the next one is added, so no reference is used after the plan's
  // list may have grown.
  Plan& plan = view.app.model;
  Task& later = add_task(plan, "Later report");
  later.priority = Priority::High;
  later.due = day(3);
  Task& sooner = add_task(plan, "Sooner report");
  sooner.priority = Priority::High;
  sooner.due = day(1);
  add_task(plan, "Someday idea");
  view.set_panel_width(900);
  view.show();
  // The two reports share Schedule and the idea goes to Defer, which leaves Do and Delegate empty.
  EXPECT_EQ(count("No tasks"), 2u);
  // The later report was added first, so this order can only come from the deadlines.
  EXPECT_LT(view.centre_of("Sooner report").y, view.centre_of("Later report").y);
  const Vec2 do_title = view.centre_of("Do");
  const Vec2 schedule = view.centre_of("Schedule");
  const Vec2 delegate = view.centre_of("Delegate");
  EXPECT_EQ(do_title.y, schedule.y);
  EXPECT_GT(schedule.x, do_title.x + 300);
  // The second row starts below the last task of the taller card in the first row.
  EXPECT_GT(delegate.y, view.centre_of("Later report").y);
  EXPECT_LT(delegate.x, schedule.x);

  // 480 is below the 520 needed for two columns, so the cards stack.
  view.set_panel_width(480);
  view.show();
  EXPECT_GT(view.centre_of("Schedule").y, view.centre_of("Do").y);
  // The centres of titles of unequal length differ a little even in one column, hence the
  // tolerance.
  EXPECT_NEAR(view.centre_of("Schedule").x, view.centre_of("Do").x, 30);
  EXPECT_GT(view.centre_of("Defer").y, view.centre_of("Delegate").y);
}

TEST_F(MatrixViewTest, HeadingDotsInTheQuadrantColours) {
  view.show();
  const Palette palette = read_palette();
  std::vector<Color> dots;
  // The radius tells heading dots from other discs; a new dot size must be changed here too. The
  // dots are compared in paint order.
  for (const PaintedDisc& disc : view.painted().all<PaintedDisc>())
    if (disc.radius == 4) dots.push_back(disc.fill);
  EXPECT_EQ(dots, (std::vector<Color>{palette.danger, palette.accent, palette.warning, palette.text_secondary}));
}

}  // namespace
}  // namespace planner::workspace
