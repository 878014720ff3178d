/*
 * Checks the habit grid in two layers: first its plain functions on hand-made layouts and habits,
 * then the drawn view through CentralFrames. A view test changes the model or clicks, calls show()
 * to draw the new state, and then reads the painted shapes, texts and accessibility entries. The
 * dates hang on one fixed today, so weekdays, streaks and rates do not depend on the clock. The
 * language and the palette are shared state, so the tests set both before anything is drawn or
 * compared.
 */
#include "workspace/habits/habits_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "workspace/central/testing/central_frames.h"
#include "workspace/components/undo.h"
#include "workspace/habits/habit_edits.h"
#include "workspace/habits/habit_grid.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"

namespace planner::workspace {
namespace {

using testing::CentralFrames;

const Date kToday = Date::ymd(2026, 12, 16);  // a Wednesday

// The result of plus_days is dereferenced unchecked, so this is for days well inside the range of
// dates; the edge of the range is tested with Date::earliest() itself.
Date days_before(Date day, std::int64_t days) { return *day.plus_days(-days); }

TEST(HabitGridTest, TheHeaderTintsWeekendsAndTodayInTheAccentTint) {
  struct Case {
    Date today;
    std::vector<DayTint> tints;  // the week from Monday 14 December
  };
  using enum DayTint;
  // Today's tint wins over the weekend's: when today is Saturday the 19th, the sixth cell is Today
  // and Sunday alone stays Weekend.
  const std::vector<Case> cases = {
      {kToday, {None, None, Today, None, None, Weekend, Weekend}},
      {Date::ymd(2026, 12, 19), {None, None, None, None, None, Today, Weekend}},
      {Date::ymd(2026, 12, 20), {None, None, None, None, None, Weekend, Today}},
  };
  for (const Case& c : cases) {
    HabitsLayout layout;
    for (std::int64_t i = 0; i < 7; ++i) layout.days.push_back(*Date::ymd(2026, 12, 14).plus_days(i));
    std::vector<DayTint> tints;
    for (const HabitHeaderCell& cell : habit_header_cells(layout, c.today)) tints.push_back(cell.tint);
    EXPECT_EQ(tints, c.tints) << c.today.day();
  }
}

TEST(HabitGridTest, MarksStatisticsAndRates) {
  LanguageScope english(Language::English);
  // The third value fills `dates`, the done days, and the fourth `partial`. With 15 and 16
  // December done, the streak and the total are both 2.
  Habit habit{1, "Run", {days_before(kToday, 1), kToday}, {}};
  EXPECT_EQ(habit_mark(habit, kToday), HabitMark::Done);
  EXPECT_EQ(habit_cell_tooltip(habit, kToday), "16 December · Done");
  EXPECT_EQ(habit_statistics(habit, kToday).current_streak, 2u);
  EXPECT_EQ(habit_statistics(habit, kToday).total, 2u);

  // A partly done day is in both sets and shows as partial.
  habit.partial.insert(kToday);
  EXPECT_EQ(habit_mark(habit, kToday), HabitMark::Partial);
  EXPECT_EQ(habit_cell_tooltip(habit, days_before(kToday, 2)), "14 December · Unmarked");

  // On the first of a month "This month" is that day alone.
  const Date first = Date::ymd(2026, 12, 1);
  // The mark on 30 November lies outside the month. With 1 December marked the rate is 1 of 1
  // days, 100; without it 0 of 1, although the day before was done.
  EXPECT_EQ(habit_statistics(Habit{2, "Read", {days_before(first, 1), first}, {}}, first).month_rate, 100u);
  EXPECT_EQ(habit_statistics(Habit{3, "Read", {days_before(first, 1)}, {}}, first).month_rate, 0u);

  HabitStatistics rates;
  rates.week_rate = 40;
  rates.year_rate = 7;
  EXPECT_EQ(habit_rates_line(rates), "Week · 40%    Year · 7%");
}

TEST(HabitGridTest, PeriodButtonsMoveTheWindowNeverPastToday) {
  // With 15 days a step, going back from 16 December ends the window on the 1st, and going on from
  // 26 November ends it on 11 December. From 13 December a full step would reach the 28th, so it
  // stops at today. Before the earliest date there is no window, hence the empty result.
  EXPECT_EQ(previous_habit_days(kToday, 15), days_before(kToday, 15));
  EXPECT_EQ(next_habit_days(days_before(kToday, 20), kToday, 15), days_before(kToday, 5));
  EXPECT_EQ(next_habit_days(days_before(kToday, 3), kToday, 15), kToday);
  EXPECT_EQ(previous_habit_days(Date::earliest(), 15), std::nullopt);
}

class HabitsViewTest : public ::testing::Test {
 protected:
  // The palette is published before the first show(), because the frame is drawn in its colours.
  // The habit's number is taken from next_id, which moves on, so a habit added later cannot get
  // the same one.
  void SetUp() override {
    publish_palette(build_palette(Appearance::Nord, Accent::Theme));
    view.app.today = kToday;
    view.app.view = ViewKind::Habits;
    view.app.model.habits.push_back(Habit{view.app.model.next_id++, "Run", {days_before(kToday, 1), kToday}, {}});
    habit = view.app.model.habits.back().id;
    view.show();
  }
  // Looks the habit up by number at each call, so no reference is held across edits that may move
  // the stored habits. The result is dereferenced unchecked: call it only while the habit exists.
  const Habit& run() { return *view.app.model.find_habit(habit); }
  // The mark circles of the rows, oldest day first.
  std::vector<PaintedCircle> marks() const {
    std::vector<PaintedCircle> found;
    // Marks are told from other painted circles by their radius of 8 alone, so a new mark size has
    // to be changed here too.
    for (const PaintedCircle& circle : view.painted().all<PaintedCircle>())
      if (circle.radius == 8.0f) found.push_back(circle);
    return found;
  }

  // Declared before `view`, so English is set before the frames are built and stays set until they
  // are gone.
  const LanguageScope english{Language::English};
  CentralFrames view{{1000, 700}};
  RecordId habit = 0;
};

TEST_F(HabitsViewTest, ClicksOnTodaysCellCycleDonePartialUnmarked) {
  // The fixture marks today as done; the cycle is to be followed from its start, so that mark is
  // taken away and the frame drawn again.
  view.app.model.habits.front().dates.erase(kToday);
  view.show();
  ASSERT_FALSE(marks().empty());
  // The last circle is today's, as the row runs from the oldest day. Its centre serves all three
  // clicks, since a change of mark does not move the cell.
  const Vec2 today = marks().back().center;
  view.click(today);
  EXPECT_EQ(habit_mark(run(), kToday), HabitMark::Done);
  EXPECT_TRUE(view.app.undo);
  view.click(today);
  EXPECT_EQ(habit_mark(run(), kToday), HabitMark::Partial);
  view.click(today);
  EXPECT_EQ(habit_mark(run(), kToday), HabitMark::Unmarked);
  // Unmarked means absent from both sets, and yesterday's mark must survive the clicks on today.
  EXPECT_FALSE(run().dates.contains(kToday));
  EXPECT_FALSE(run().partial.contains(kToday));
  EXPECT_TRUE(run().dates.contains(days_before(kToday, 1)));
}

TEST_F(HabitsViewTest, TheRowAndTheCardShowTheStreakAndDeletingTakesTheCardUntilUndo) {
  EXPECT_TRUE(view.text("Run"));
  EXPECT_TRUE(view.text("2"));  // the row's streak
  EXPECT_FALSE(view.text("Current streak"));

  view.click(view.centre_of("Run"));
  EXPECT_EQ(view.app.habits.selected, habit);
  // The click sets the selection; the card is looked for in a frame drawn after it.
  view.show();
  ASSERT_TRUE(view.text("Current streak"));
  EXPECT_TRUE(view.text("Longest streak"));
  EXPECT_TRUE(view.text("Total check-ins"));
  // Only two days are marked, yet both rates are 100%: the days before the first mark do not count
  // against the habit.
  EXPECT_TRUE(view.text("Week · 100%    Year · 100%"));

  delete_habit(view.edits, habit);
  view.show();
  EXPECT_FALSE(view.text("Current streak"));
  EXPECT_FALSE(view.text("Run"));

  // The habit is not selected again here, so undo alone has to bring back both the row and its
  // card.
  undo_last_change(view.app);
  view.show();
  EXPECT_TRUE(view.text("Current streak"));
  EXPECT_TRUE(view.text("Run"));
}

// The streaks and the statistics are in the palette's green, the done marks' colour, in a
// light theme too.
TEST_F(HabitsViewTest, StreaksAndStatisticsShareTheDoneMarksGreen) {
  const Palette latte = build_palette(Appearance::CatppuccinLatte, Accent::Theme);
  publish_palette(latte);
  view.click(view.centre_of("Run"));
  view.show();
  std::vector<Color> greens;
  for (const PaintedText& t : view.painted().all<PaintedText>())
    if (t.text == "2" && t.font.size != 13) greens.push_back(t.color);  // not the header's 2 December
  // A lower bound, because the total of check-ins is 2 as well and may add another match; whatever
  // is found must be green.
  ASSERT_GE(greens.size(), 3u) << "the row's streak, the current and the longest streak";
  for (const Color green : greens) EXPECT_EQ(green, latte.success);
  const auto discs = view.painted().all<PaintedDisc>();
  EXPECT_TRUE(std::any_of(discs.begin(), discs.end(), [&](const PaintedDisc& d) { return d.fill == latte.success; }))
      << "a done mark";
  // The published palette outlives this test, so the fixture's usual one is put back.
  publish_palette(build_palette(Appearance::Nord, Accent::Theme));
}

// "Today" shows only while the grid ends before today and brings the grid back to today;
// "Previous days" is there wherever the grid ends.
TEST_F(HabitsViewTest, TodayIsOfferedOnlyWhileTheGridEndsBeforeToday) {
  EXPECT_FALSE(view.text("Today")) << "the grid ends today";
  const AccessEntry* previous = view.accessibility().find_label("Previous days");
  ASSERT_NE(previous, nullptr);
  view.click(previous->rect.center());
  ASSERT_TRUE(view.app.habits.anchor);
  // Only the direction is checked, so the test does not depend on how many days the grid holds.
  EXPECT_LT(*view.app.habits.anchor, kToday);

  view.show();
  ASSERT_TRUE(view.text("Today")) << "the grid ends before today";
  ASSERT_NE(view.accessibility().find_label("Previous days"), nullptr);
  view.click(view.centre_of("Today"));
  // "Today" empties the anchor instead of storing a date: a grid without an anchor ends today.
  EXPECT_FALSE(view.app.habits.anchor);

  view.show();
  EXPECT_FALSE(view.text("Today"));
}

TEST_F(HabitsViewTest, AddHabitOpensTheNameDialogAndADayInBothSetsClearsInOneClick) {
  view.click(view.centre_of("+  Add habit"));
  ASSERT_TRUE(view.app.name_dialog);
  EXPECT_EQ(view.app.name_dialog->kind, NameDialog::Kind(NameDialog::Habit{}));
  view.app.name_dialog.reset();

  cycle_habit_day(view.edits, habit, kToday);  // done → partial: in both sets
  ASSERT_EQ(habit_mark(run(), kToday), HabitMark::Partial);
  ASSERT_TRUE(run().dates.contains(kToday));
  // Both sets must be cleared together. If only `partial` lost the day, it would still be in
  // `dates` and show as done again.
  cycle_habit_day(view.edits, habit, kToday);
  EXPECT_FALSE(run().dates.contains(kToday));
  EXPECT_FALSE(run().partial.contains(kToday));
}

}  // namespace
}  // namespace planner::workspace
