/*
 * Covers the day controls of the calendar: the all-day strip, the day's context menu and the
 * narrow day navigation. The fixture draws the calendar body at a fixed date and time and records
 * what is painted. The tests then find texts among the painted ones, count them, and click at the
 * positions found there.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "workspace/calendar/calendar_layout.h"
#include "workspace/calendar/calendar_view.h"
#include "workspace/components/narrow_day_navigation.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

const Date kToday = Date::ymd(2026, 12, 15);

// Sets a start date and no time, which places the task in the all-day strip.
Task untimed(RecordId id, std::string title, Date start) {
  Task task;
  task.id = id;
  task.title = std::move(title);
  task.start = start;
  return task;
}

class CalendarDayControlsTest : public ::testing::Test {
 protected:
  CalendarDayControlsTest() {
    publish_palette(build_palette(Appearance::Nord, Accent::Theme));
    app.view = ViewKind::Calendar;
    app.today = kToday;
    app.calendar.day = kToday;
    h.record(true);
  }
  FrameBody body() {
    return [this](GuiContext& context, Ui& ui) {
      // The fixed time of 10:00 keeps the hour grid independent of the clock of the machine
      // running the test.
      show_calendar_body_at(edits, context, ui, DateTime{kToday, TimeOfDay::hms(10, 0)});
    };
  }
  // Counts exact matches only, so a title cut short or joined with other text is not counted.
  std::size_t count(std::string_view text) const {
    std::size_t n = 0;
    for (const PaintedText& t : h.painted().all<PaintedText>())
      if (t.text == text) ++n;
    return n;
  }
  // The centre of the last text painted so: the open menu's item rather than the toolbar's.
  std::optional<Vec2> last_centre(std::string_view text) const {
    // Each match overwrites the one before, which leaves the text painted last.
    std::optional<Vec2> found;
    for (const PaintedText& t : h.painted().all<PaintedText>())
      if (t.text == text) found = t.top_left + t.size * 0.5f;
    return found;
  }

  const LanguageScope english_{Language::English};
  WorkspaceApp app;
  WorkspaceEdits edits{app};
  WidgetFrames h{{1366, 768}};
};

TEST_F(CalendarDayControlsTest, AllDayStripShowsThreeChipsOrTwoAndTheRestBehindAButton) {
  EXPECT_EQ(all_day_chips_shown(3), 3u);
  // From four tasks on, one of the three places goes to the button: four tasks give two chips and
  // "2 more".
  EXPECT_EQ(all_day_chips_shown(4), 2u);
  app.calendar.mode = CalendarMode::Week;
  const Date monday = Date::ymd(2026, 12, 14);
  const Date tuesday = Date::ymd(2026, 12, 15);
  // Monday has exactly three tasks and shows them all. Tuesday has four, so T3 and T4 go behind
  // the button.
  app.model.tasks = {untimed(1, "M1", monday),  untimed(2, "M2", monday),  untimed(3, "M3", monday),
                     untimed(4, "T1", tuesday), untimed(5, "T2", tuesday), untimed(6, "T3", tuesday),
                     untimed(7, "T4", tuesday)};
  h.frame(body());
  h.frame(body());
  for (const char* title : {"M1", "M2", "M3", "T1", "T2"}) EXPECT_EQ(count(title), 1u) << title;
  EXPECT_EQ(count("T3"), 0u);
  EXPECT_EQ(count("T4"), 0u);
  EXPECT_EQ(count("2 more"), 1u);
}

TEST_F(CalendarDayControlsTest, AddingFromADayOfAnotherMonthMovesTheCalendarThere) {
  struct Case {
    const char* item;
    bool event;
  };
  for (const Case& c : {Case{"+ Add for this date", false}, Case{"Event on this date", true}}) {
    // The case before left the calendar on 2 January 2027 with an editor open, so both are put
    // back.
    app.calendar.day = kToday;
    app.editor.reset();
    h.frame(body());
    // December 2026 ends on a Thursday: 2 January 2027 is in the grid's last row.
    std::optional<Vec2> number;
    // Size 13 picks out the day numbers. The grid can hold a "2" for December and one for January,
    // and the later one painted is kept.
    for (const PaintedText& t : h.painted().all<PaintedText>())
      if (t.text == "2" && t.font.size == 13) number = t.top_left + t.size * 0.5f;
    ASSERT_TRUE(number);
    // Clicks beside and below the number, on the cell's own area.
    h.secondary_click({number->x - 30, number->y + 40}, body());
    h.frame(body());
    // "+ Add for this date" is also painted in the toolbar, so an open menu makes two of it.
    // "Event on this date" appears in the menu alone, so one is enough.
    ASSERT_EQ(count(c.item), c.event ? 1u : 2u) << "the menu is open";
    const std::optional<Vec2> item = last_centre(c.item);
    ASSERT_TRUE(item) << c.item;
    h.click(*item, body());
    EXPECT_EQ(app.calendar.day, Date::ymd(2027, 1, 2)) << c.item;
    ASSERT_TRUE(app.editor) << c.item;
    EXPECT_EQ(app.editor->task.start, Date::ymd(2027, 1, 2)) << c.item;
    EXPECT_EQ(app.editor->task.event, c.event) << c.item;
    // No existing task is being edited and the plan is still empty: the menu has only opened a
    // draft.
    EXPECT_FALSE(app.editing_task);
    EXPECT_TRUE(app.model.tasks.empty());
    h.frame(body());
    // Closing the menu leaves the toolbar's one text, or none for the event item.
    EXPECT_EQ(count(c.item), c.event ? 0u : 1u) << "the menu closed";
  }
}

TEST(NarrowDayNavigationTest, StepsAcrossYearsAndStopsAtTheEndsOfTheRange) {
  EXPECT_EQ(next_day_or_same(Date::ymd(2026, 12, 31)), Date::ymd(2027, 1, 1));
  EXPECT_EQ(previous_day_or_same(Date::ymd(2027, 1, 1)), Date::ymd(2026, 12, 31));
  // At either end of the range the same date comes back, rather than one outside it.
  EXPECT_EQ(next_day_or_same(Date::latest()), Date::latest());
  EXPECT_EQ(previous_day_or_same(Date::earliest()), Date::earliest());

  const LanguageScope english(Language::English);
  publish_palette(build_palette(Appearance::Nord, Accent::Theme));
  WidgetFrames h;
  h.record(true);
  // Starts on the last day of a year, so one step forward has to cross into 2027.
  Date selected = Date::ymd(2026, 12, 31);
  bool changed = false;
  // Every frame overwrites `changed`, so it tells only about the latest frame drawn.
  const FrameBody body = [&](GuiContext&, Ui& ui) { changed = narrow_day_navigation(ui, selected, kToday); };
  h.frame(body);
  // The two 44-point icon buttons lead the row: Next day, then Previous day.
  h.click({22, 22}, body);
  EXPECT_EQ(selected, Date::ymd(2027, 1, 1));
  EXPECT_TRUE(changed);
  h.frame(body);
  std::optional<Vec2> today;
  for (const PaintedText& t : h.painted().all<PaintedText>())
    if (t.text == "Today") today = t.top_left + t.size * 0.5f;
  ASSERT_TRUE(today);
  h.click(*today, body);
  EXPECT_EQ(selected, kToday);
  h.frame(body);
  // A frame without a click must report no change, although an earlier one moved the date.
  EXPECT_FALSE(changed);
}

}  // namespace
}  // namespace planner::workspace
