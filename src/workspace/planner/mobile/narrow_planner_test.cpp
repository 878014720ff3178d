/*
 * Checks the day pages and title text by calling their functions, and the view itself by showing
 * frames and clicking on labels. A fixed Wednesday serves as today, and `day(n)` counts from it,
 * so weekdays and page borders are known in advance. After a click changes the state, the tests
 * show another frame before they look for the labels it should bring.
 */
#include "workspace/planner/mobile/narrow_planner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "workspace/components/planner_entry.h"
#include "workspace/planner/testing/planner_frames.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/keyboard_focus.h"

namespace planner::workspace {
namespace {

using testing::PlannerFrames;

// Wednesday 16 December 2026.
const Date kToday = Date::ymd(2026, 12, 16);

Date day(int offset) { return *kToday.plus_days(offset); }

// Offsets 0 to 5 form today's page and 6 starts the next one. The weekday plays no part, so a page
// may begin on any day.
TEST(NarrowPlannerPagesTest, SixDayPagesCountFromToday) {
  const auto page = [](int offset) { return narrow_strip_days(day(offset), kToday); };
  EXPECT_EQ(page(0).front(), kToday);
  EXPECT_EQ(page(5).front(), kToday) << "Wednesday to Monday";
  EXPECT_EQ(page(5).back(), day(5));
  EXPECT_EQ(page(6).front(), day(6)) << "the next page starts on Tuesday";
  // Pages before today round down, not towards zero: -5 / 6 is 0 in integer division, yet the day
  // belongs to the page from -6 to -1.
  EXPECT_EQ(page(-5).front(), day(-6));
  EXPECT_EQ(page(-5).back(), day(-1));
  EXPECT_EQ(page(-6).front(), day(-6));
  EXPECT_EQ(page(-7).front(), day(-12));
}

TEST(NarrowPlannerTitleTest, TheYearShowsOnlyOutsideTodaysYear) {
  LanguageScope english{Language::English};
  EXPECT_EQ(narrow_planner_title_text(Date::ymd(2026, 12, 14), kToday), "14 December");
  EXPECT_EQ(narrow_planner_title_text(Date::ymd(2027, 1, 5), kToday), "05.01.2027");
  // Takes over from the English scope for the last check, where the month has to stand in the
  // genitive after the number.
  LanguageScope russian{Language::Russian};
  EXPECT_EQ(narrow_planner_title_text(Date::ymd(2026, 12, 14), kToday), "14 декабря");
}

// Starts each test with an empty Wednesday selected in a narrow window, with English labels to
// search by.
class NarrowPlannerTest : public ::testing::Test {
 protected:
  NarrowPlannerTest() : h({510, 700}) {
    h.narrow = true;
    h.app.view = ViewKind::Planner;
    h.app.today = kToday;
    h.app.planner.selected_day = kToday;
  }
  WorkspaceApp& app() { return h.app; }
  // The reference points into the task vector, so another add may leave it dangling. Copy what is
  // needed, such as the id, before adding again.
  Task& add(std::string title, Date start) {
    Task task;
    task.id = app().model.next_id++;
    task.title = std::move(title);
    task.start = start;
    app().model.tasks.push_back(std::move(task));
    return app().model.tasks.back();
  }

  // Declared before the frames, so the language is set when they are built.
  LanguageScope english_{Language::English};
  PlannerFrames h;
};

TEST_F(NarrowPlannerTest, NextDayOnThePagesLastDayTurnsThePage) {
  app().planner.selected_day = day(5);  // Monday
  h.show();
  EXPECT_TRUE(h.find("Wed 16.12"));
  EXPECT_TRUE(h.find("Mon 21.12")->selected);
  // Offset 5 is the last day of today's page, so one step forward must bring the page from Tuesday
  // 22 to Sunday 27.
  ASSERT_TRUE(h.click("Next day"));
  EXPECT_EQ(app().planner.selected_day, day(6));
  h.show();
  EXPECT_FALSE(h.find("Wed 16.12"));
  EXPECT_TRUE(h.find("Tue 22.12")->selected);
  // Offset 11, the far end of the second page; stepping back from it stays on that page.
  ASSERT_TRUE(h.click("Sun 27.12"));
  EXPECT_EQ(app().planner.selected_day, day(11));
  h.show();
  ASSERT_TRUE(h.click("Previous day"));
  EXPECT_EQ(app().planner.selected_day, day(10));
  ASSERT_TRUE(h.click("Today"));
  EXPECT_EQ(app().planner.selected_day, kToday);
}

TEST_F(NarrowPlannerTest, AnEmptyDayCountsNoTasks) {
  h.show();
  EXPECT_TRUE(h.text("Tasks"));
  // The heading shows its count even when it is zero.
  EXPECT_TRUE(h.text("0"));
  EXPECT_TRUE(h.text("No tasks for this day"));
  EXPECT_TRUE(h.text("16 December"));
  EXPECT_TRUE(h.find("+  Add task"));
  EXPECT_TRUE(h.find("Find task"));
}

TEST_F(NarrowPlannerTest, AnOpenEntryMarksItsDayAndReplacesTheButtons) {
  h.show();
  ASSERT_TRUE(h.click("+  Add task"));
  h.show();
  EXPECT_TRUE(planner_entry_open(app(), kToday));
  EXPECT_FALSE(h.find("+  Add task"));
  EXPECT_FALSE(h.find("Find task"));
  EXPECT_TRUE(h.text("New task"));
  // The cell's rectangle and the discs come from the same frame, so their coordinates can be
  // compared.
  const Rect cell = h.find("Wed 16.12")->rect;
  const auto discs = h.painted().all<PaintedDisc>();
  EXPECT_TRUE(std::any_of(discs.begin(), discs.end(), [&](const PaintedDisc& d) {
    // Size, colour and place together single out the entry dot from any other disc in the frame.
    return d.radius == 2.5f && d.fill == read_palette().accent && cell.contains(d.center);
  }));

  // The keys stay with the fields: only the card's buttons save or cancel.
  h.type("Call");
  h.key(Key::Escape);
  h.key(Key::Enter);
  EXPECT_TRUE(planner_entry_open(app(), kToday));
  // Enter reached the field as a line break instead of saving. The title saved further down no
  // longer has it.
  EXPECT_EQ(app().planner.entries.at(kToday).text, "Call\n") << "Escape keeps the typed text";
  EXPECT_TRUE(app().model.tasks.empty());
  ASSERT_TRUE(h.click("Save"));
  EXPECT_FALSE(planner_entry_open(app(), kToday));
  ASSERT_EQ(app().model.tasks.size(), 1u);
  EXPECT_EQ(app().model.tasks[0].title, "Call");
}

TEST_F(NarrowPlannerTest, FindTaskOpensTheDaysSearch) {
  // A day other than today shows that the search takes the selected day.
  app().planner.selected_day = day(2);
  h.show();
  ASSERT_TRUE(h.click("Find task"));
  ASSERT_TRUE(app().planner.task_search);
  EXPECT_EQ(app().planner.task_search->day, day(2));
  EXPECT_EQ(app().planner.task_search->query, "");
  EXPECT_FALSE(app().planner.task_search->focus_request);
}

// The large line: the whole text block opens the editor, the toggle completes.
TEST_F(NarrowPlannerTest, TheTextBlockOpensTheEditorAndTheToggleCompletes) {
  // The id is copied at once, since the next add may move the tasks in memory.
  const RecordId id = add("Short", kToday).id;
  const std::string long_title = "A title long enough to wrap onto a second row of the narrow planner's card";
  add(long_title, kToday);
  h.show();
  // The title starts right of the 44-point toggle, level with its top.
  const auto title = h.text("Short");
  ASSERT_TRUE(title);
  // Half of the toggle's 44 points down from its top, and far enough left of the title to fall
  // inside it.
  const Vec2 toggle{title->top_left.x - 30, title->top_left.y + 22};
  // Below the short title, near the foot of the row.
  h.click_at({title->top_left.x + 150, title->top_left.y + 40});
  EXPECT_EQ(app().editing_task, id);
  EXPECT_TRUE(app().editor);
  // Closes the editor, so that the check after the next click tells whether the toggle opened it
  // again.
  app().editor.reset();
  app().editing_task.reset();
  h.show();
  h.click_at(toggle);
  EXPECT_FALSE(app().editor);
  EXPECT_TRUE(app().model.find_task(id)->completed);

  // Counts painted texts that are pieces of the long title. Empty ones are skipped because an
  // empty string is found in any text.
  std::size_t rows = 0;
  for (const PaintedText& t : h.painted().all<PaintedText>())
    if (t.font.size == 16 && !t.text.empty() && long_title.find(t.text) != std::string::npos) ++rows;
  EXPECT_GE(rows, 2u) << "the long title wraps";
}

}  // namespace
}  // namespace planner::workspace
