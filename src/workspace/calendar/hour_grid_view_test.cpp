#include "workspace/calendar/hour_grid_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "workspace/calendar/calendar_layout.h"
#include "workspace/calendar/calendar_view.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

// The week of Monday 14 December 2026; the anchor on Thursday, today Tuesday 15th at 10:30.
const Date kMonday = Date::ymd(2026, 12, 14);
const Date kToday = Date::ymd(2026, 12, 15);

Task timed(RecordId id, const char* title, Date start, std::uint32_t hour, std::uint32_t minute,
           std::optional<std::uint32_t> estimate) {
  Task task;
  task.id = id;
  task.title = title;
  task.start = start;
  task.time = TimeOfDay::hms(hour, minute);
  task.estimate_minutes = estimate;
  return task;
}

class HourGridViewTest : public ::testing::Test {
 protected:
  HourGridViewTest() : language_(Language::English) {
    app.view = ViewKind::Calendar;
    app.today = kToday;
    app.calendar.day = Date::ymd(2026, 12, 17);
    app.calendar.mode = CalendarMode::Week;
    h.record(true);
  }

  FrameBody body() {
    return [this](GuiContext& context, Ui& ui) { show_calendar_body_at(edits, context, ui, now); };
  }
  // Three frames: the first-show scroll takes effect on the second.
  void settle() {
    for (int i = 0; i < 3; ++i) h.frame(body());
  }

  std::vector<PaintedText> texts(std::string_view text) const {
    std::vector<PaintedText> found;
    for (const PaintedText& t : h.painted().all<PaintedText>())
      if (t.text == text) found.push_back(t);
    return found;
  }
  // The grid's midnight line and the left edge of its first column, from the hour labels.
  Vec2 grid_origin() const {
    const std::vector<PaintedText> nine = texts("09:00");
    EXPECT_FALSE(nine.empty());
    if (nine.empty()) return {};
    const PaintedText& label = nine.front();
    return {label.top_left.x + label.size.x + 8, label.top_left.y + label.size.y / 2 - 7 - 9 * 58};
  }

  LanguageScope language_;
  WidgetFrames h{{1000, 700}};
  WorkspaceApp app;
  WorkspaceEdits edits{app};
  DateTime now{kToday, TimeOfDay::hms(10, 30)};
};

TEST_F(HourGridViewTest, FirstShowScrollsToAnHourBeforeWorkAndBlocksSitAtTheirTimes) {
  app.model.tasks = {timed(1, "Standup", kToday, 9, 0, std::nullopt)};
  settle();
  const std::vector<PaintedText> time = texts("Time");
  ASSERT_EQ(time.size(), 1u);
  const float header_bottom = time[0].top_left.y + time[0].size.y / 2 + 25;
  const Vec2 origin = grid_origin();
  // 08:00 (464 points below midnight) at the top of the visible grid.
  EXPECT_NEAR(origin.y + 464, header_bottom, 0.5f);

  // 09:00 without an estimate: 522 to 539 below midnight, in Tuesday's column.
  const auto rects = h.painted().all<PaintedFilledRect>();
  const bool block = std::any_of(rects.begin(), rects.end(), [&](const PaintedFilledRect& r) {
    return r.rounding == 6 && std::abs(r.rect.min.y - (origin.y + 522)) < 0.01f &&
           std::abs(r.rect.max.y - (origin.y + 539)) < 0.01f && r.rect.min.x > origin.x;
  });
  EXPECT_TRUE(block);

  // The now line at 10:30 across today's column, in danger red.
  const Palette palette = read_palette();
  const auto lines = h.painted().all<PaintedPolyline>();
  const bool line = std::any_of(lines.begin(), lines.end(), [&](const PaintedPolyline& l) {
    return l.stroke.color == palette.danger && l.stroke.width == 1.5f &&
           std::abs(l.points[0].y - (origin.y + 10.5f * 58)) < 0.01f;
  });
  EXPECT_TRUE(line);
}

TEST_F(HourGridViewTest, ADoubleClickAddsATaskAtTheQuarterHour) {
  settle();
  const Vec2 origin = grid_origin();
  const float w = hour_column_width(CalendarMode::Week, 1000, 7);
  // Wednesday's column at 14:20.
  const Vec2 at{origin.x + 2.5f * w, origin.y + (14 + 20.0f / 60) * 58};
  h.click(at, body());
  EXPECT_EQ(app.calendar.day, Date::ymd(2026, 12, 16));
  EXPECT_FALSE(app.editor);
  h.click(at, body());
  ASSERT_TRUE(app.editor);
  EXPECT_EQ(app.editor->task.start, Date::ymd(2026, 12, 16));
  EXPECT_EQ(app.editor->task.time, TimeOfDay::hms(14, 15));
  EXPECT_FALSE(app.editing_task);
}

TEST_F(HourGridViewTest, ABlockClickOpensItsTaskOnly) {
  app.model.tasks = {timed(3, "Review", kToday, 9, 0, 60)};
  settle();
  const std::vector<PaintedText> title = texts("Review");
  ASSERT_FALSE(title.empty());
  h.click(title[0].top_left + title[0].size * 0.5f, body());
  ASSERT_TRUE(app.editor);
  EXPECT_EQ(app.editing_task, RecordId{3});
  EXPECT_EQ(app.calendar.day, Date::ymd(2026, 12, 17));
}

TEST_F(HourGridViewTest, HeaderMarksTodayAndTheAnchorAndTheStripHoldsUntimedTasks) {
  Task untimed;
  untimed.id = 4;
  untimed.title = "Buy stamps";
  untimed.start = kMonday;
  app.model.tasks = {untimed};
  settle();
  const Palette palette = read_palette();
  // Today's date in the accent although the anchor is another day.
  const std::vector<PaintedText> today = texts("15.12");
  ASSERT_EQ(today.size(), 1u);
  EXPECT_EQ(today[0].color, palette.accent);
  EXPECT_EQ(texts("17.12")[0].color, palette.text);
  EXPECT_EQ(texts("Thu")[0].color, palette.accent);
  // The untimed task in the all-day strip, and no block for it; the gutter's label at size 10
  // and each day's cell a rounded rectangle under its chips.
  ASSERT_FALSE(texts("No time").empty());
  EXPECT_FLOAT_EQ(texts("No time")[0].font.size, 10);
  const std::vector<PaintedText> chip = texts("Buy stamps");
  ASSERT_FALSE(chip.empty());
  const auto cells = h.painted().all<PaintedFilledRect>();
  const auto cell_of = [&](Vec2 point) {
    return std::count_if(cells.begin(), cells.end(), [&](const PaintedFilledRect& r) {
      return r.rounding == 4 && r.fill == palette.surface && r.rect.contains(point);
    });
  };
  EXPECT_EQ(cell_of(chip[0].top_left), 1) << "the chip's day";
  const Vec2 label_centre = texts("No time")[0].top_left + texts("No time")[0].size * 0.5f;
  EXPECT_EQ(cell_of({label_centre.x + kHourLabelWidth + 3 * 116, label_centre.y}), 1) << "an empty day too";
  EXPECT_FALSE(texts("Buy stamps").empty());
  const auto rects = h.painted().all<PaintedFilledRect>();
  // Below the header, where only blocks are rounded by 6.
  EXPECT_FALSE(std::any_of(rects.begin(), rects.end(),
                           [](const PaintedFilledRect& r) { return r.rounding == 6 && r.rect.min.y > 120; }));
}

// Four or more untimed tasks: two chips and "N more", whose popup lists the day's whole
// list, the two shown chips too, at least the popups' minimum wide.
TEST_F(HourGridViewTest, TheAllDayOverflowListsTheWholeDayInAWidePopup) {
  for (RecordId id = 1; id <= 5; ++id) {
    Task task;
    task.id = id;
    task.title = "Errand " + std::to_string(id);
    task.start = kMonday;
    app.model.tasks.push_back(task);
  }
  settle();
  EXPECT_EQ(texts("Errand 1").size(), 1u);
  EXPECT_TRUE(texts("Errand 3").empty());
  const AccessEntry* more = h.state().accessibility.find_label("3 more");
  ASSERT_TRUE(more);
  h.click(more->rect.center(), body());
  settle();
  ASSERT_NE(h.state().open_popup, 0u);
  for (const char* title : {"Errand 3", "Errand 4", "Errand 5"}) EXPECT_EQ(texts(title).size(), 1u) << title;
  for (const char* title : {"Errand 1", "Errand 2"}) EXPECT_EQ(texts(title).size(), 2u) << title << ": cell and popup";
  const auto popup = h.state().popup_rect(h.state().open_popup);
  ASSERT_TRUE(popup);
  EXPECT_GE(popup->width(), kPopupMinWidth + 2 * popup_margin(h.state().styles.current()));
}

TEST_F(HourGridViewTest, WeekStartsOnMondayForAnyAnchor) {
  app.calendar.day = Date::ymd(2026, 12, 20);  // a Sunday
  settle();
  EXPECT_EQ(texts("14.12").size(), 1u);
  EXPECT_EQ(texts("20.12").size(), 1u);
  EXPECT_TRUE(texts("21.12").empty());
}

}  // namespace
}  // namespace planner::workspace
