/*
 * Checks the timeline at two levels. The geometry tests call the span, window, bar and today-line
 * functions directly with a computed layout. The view tests run whole frames through
 * CentralFrames, click widgets found by their accessible label, and then inspect the recorded
 * shapes and texts or the app's state. Dates are written as offsets from one fixed Monday, so
 * day(0) to day(13) are the columns of the window anchored on it.
 */
#include "workspace/timeline/timeline_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "workspace/central/testing/central_frames.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/timeline/timeline_geometry.h"
#include "workspace/widgets/testing/drawn_scroll_area.h"

namespace planner::workspace {
namespace {

using testing::add_task;
using testing::CentralFrames;

// A Monday.
const Date kToday = Date::ymd(2026, 12, 14);

// The offset may be negative. The result is dereferenced unchecked, which holds for the small
// offsets used here.
Date day(std::int64_t offset) { return *kToday.plus_days(offset); }

TEST(TimelineGeometryTest, SpansAndBars) {
  const TimelineLayout layout = timeline_layout(kToday, 1000);
  ASSERT_EQ(layout.start, kToday);
  // Exactly 14 day widths wide and 29 high, the shape the bar calculation expects; the left edge
  // of 300 shows that bars are placed relative to the track.
  const Rect track{{300, 100}, {300 + 14 * layout.day_width, 129}};
  struct Case {
    const char* name;
    std::optional<Date> start;
    std::optional<Date> due;
    std::optional<TaskSpan> span;
    bool shown;
    float first_day;  // the bar's columns, when shown
    float last_day;
  };
  // The cases cover each way to fill in a missing date, clamping at either edge, and the days just
  // outside: day(-1) and day(14) are the nearest dates that must not show.
  const std::vector<Case> cases = {
      {"due only, three days in", std::nullopt, day(3), TaskSpan{day(3), day(3)}, true, 3, 3},
      {"start only", day(5), std::nullopt, TaskSpan{day(5), day(5)}, true, 5, 5},
      {"across the whole window", day(-3), day(20), TaskSpan{day(-3), day(20)}, true, 0, 13},
      {"due before the start", day(6), day(2), TaskSpan{day(6), day(6)}, true, 6, 6},
      {"ends the day before the window", day(-5), day(-1), TaskSpan{day(-5), day(-1)}, false, 0, 0},
      {"starts the day after the window", day(14), day(16), TaskSpan{day(14), day(16)}, false, 0, 0},
      {"the last day of the window", day(13), day(30), TaskSpan{day(13), day(30)}, true, 13, 13},
      {"no dates", std::nullopt, std::nullopt, std::nullopt, false, 0, 0},
  };
  for (const Case& c : cases) {
    Task task;
    task.start = c.start;
    task.due = c.due;
    const std::optional<TaskSpan> span = task_span(task);
    EXPECT_EQ(span, c.span) << c.name;
    // An undated task has no span to test further; a hidden one stops two lines on, because the
    // bar calculation requires an overlap.
    if (!span) continue;
    EXPECT_EQ(span_in_window(*span, layout), c.shown) << c.name;
    if (!c.shown) continue;
    const Rect bar = timeline_bar_rect(track, *span, layout);
    EXPECT_FLOAT_EQ(bar.min.x, track.min.x + c.first_day * layout.day_width + 1) << c.name;
    EXPECT_FLOAT_EQ(bar.max.x, track.min.x + (c.last_day + 1) * layout.day_width - 1) << c.name;
    // The track's top of 100 plus 5, and below it 100 plus 24.
    EXPECT_EQ(bar.min.y, 105) << c.name;
    EXPECT_EQ(bar.max.y, 124) << c.name;
  }
}

TEST(TimelineGeometryTest, WindowTodayLineAndWidths) {
  // A Sunday anchor: the window starts six days earlier.
  const TimelineLayout sunday = timeline_layout(day(6), 1000);
  EXPECT_EQ(sunday.start, kToday);
  EXPECT_EQ(sunday.end, day(13));
  // Day 2 is the third column, whose middle lies 2.5 day widths past the label; 10 is the ruler's
  // left.
  EXPECT_FLOAT_EQ(*today_line_x(10, day(2), sunday), 10 + sunday.label_width + 2.5f * sunday.day_width);
  EXPECT_FLOAT_EQ(*today_line_x(10, day(13), sunday), 10 + sunday.label_width + 13.5f * sunday.day_width);
  // The first date after the window and the last one before it both give no line.
  EXPECT_FALSE(today_line_x(10, day(14), sunday));
  EXPECT_FALSE(today_line_x(10, day(-1), sunday));

  // At 90 + 14 * 11 = 244 the content is wider than the 150 available: both widths stop shrinking
  // at a minimum.
  const TimelineLayout narrow = timeline_layout(kToday, 150);
  EXPECT_EQ(narrow.label_width, 90);
  EXPECT_EQ(narrow.day_width, 11);

  EXPECT_EQ(shift_timeline_anchor(kToday, 1), day(7));
  EXPECT_EQ(shift_timeline_anchor(kToday, -1), day(-7));
  // A week after the latest date does not exist, so the anchor stays where it is.
  EXPECT_EQ(shift_timeline_anchor(Date::latest(), 1), Date::latest());
}

class TimelineViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the first frame, since the view reads the published palette while drawing
    // and the tests compare colours with the same one.
    publish_palette(build_palette(Appearance::Nord, Accent::Theme));
    view.app.view = ViewKind::Timeline;
  }
  // The expectation does not end the test, so a missing label yields an empty entry to return by
  // reference; it is static because the reference outlives the call.
  const AccessEntry& widget(std::string_view label) {
    const AccessEntry* entry = view.accessibility().find_label(label);
    EXPECT_TRUE(entry) << label;
    static const AccessEntry none{};
    return entry ? *entry : none;
  }
  // The 1-point vertical lines in the accent colour.
  std::vector<PaintedPolyline> today_lines() const {
    std::vector<PaintedPolyline> lines;
    for (const PaintedPolyline& line : view.painted().all<PaintedPolyline>())
      if (line.stroke.color == read_palette().accent && line.points.size() == 2 && line.points[0].x == line.points[1].x)
        lines.push_back(line);
    return lines;
  }
  // Declared before the frames, so English is in force when they are built and until they are
  // destroyed.
  const LanguageScope english{Language::English};
  CentralFrames view;
};

// Follows the anchor through two steps forward, one back and a jump to today, checking the stored
// day at once and the drawn window a frame later.
TEST_F(TimelineViewTest, NavigationMovesTheWindowAFrameLate) {
  add_task(view.app.model, "Tile the bathroom", day(2));
  view.show();
  EXPECT_TRUE(view.text("14.12 — 27.12"));
  EXPECT_TRUE(view.text("Tile the bathroom"));
  EXPECT_EQ(today_lines().size(), 1u);

  view.click(widget("Next week").rect.center());
  EXPECT_EQ(view.app.calendar.day, day(7));
  view.click(widget("Next week").rect.center());
  EXPECT_EQ(view.app.calendar.day, day(14));
  // The frame of the click still showed the window it started with.
  EXPECT_TRUE(view.text("21.12 — 03.01"));
  // This frame uses the anchor of day(14), so the window starts on 28.12. The task, dated 16.12,
  // and today both fall before it.
  view.show();
  EXPECT_TRUE(view.text("28.12 — 10.01"));
  EXPECT_FALSE(view.text("Tile the bathroom"));
  EXPECT_TRUE(view.text("No tasks in this date range"));
  EXPECT_TRUE(today_lines().empty());

  view.click(widget("Previous week").rect.center());
  EXPECT_EQ(view.app.calendar.day, day(7));
  // The anchor stood at day(7), so reaching today's date here shows that the button sets the day
  // and does not step by a week.
  view.click(widget("Today").rect.center());
  EXPECT_EQ(view.app.calendar.day, kToday);
  view.show();
  EXPECT_TRUE(view.text("14.12 — 27.12"));
}

TEST_F(TimelineViewTest, BarsInTheProjectColourAndTheTodayLineOverThem) {
  Task& planned = add_task(view.app.model, "Paint the fence", day(1));
  planned.due = day(4);
  planned.project = 2;
  add_task(view.app.model, "No project", day(3));
  view.show();
  const Palette palette = read_palette();
  std::vector<Color> bars;
  // Bars are picked out by height, 24 - 5 = 19; tracks are 29 high and ruler cells 26.
  for (const PaintedFilledRect& rect : view.painted().all<PaintedFilledRect>())
    if (rect.rect.height() == 19) bars.push_back(rect.fill);
  // In list order: project 2 takes swatch 2, and the task without a project falls back to the
  // accent.
  EXPECT_EQ(bars, (std::vector<Color>{palette.swatches[2], palette.accent}));

  const std::vector<PaintedPolyline> lines = today_lines();
  ASSERT_EQ(lines.size(), 1u);
  // Painted after the rows: the last shape of the body.
  EXPECT_GT(lines[0].points[1].y, view.centre_of("No project").y);
  // Down the middle of today's ruler cell, through the middle of a pixel.
  EXPECT_NEAR(lines[0].points[0].x, view.centre_of("14").x, 1);
  // A fraction of one half means the line was snapped to the middle of a pixel column.
  EXPECT_EQ(lines[0].points[0].x - std::floor(lines[0].points[0].x), 0.5f);
  // From the ruler's bottom.
  EXPECT_GT(lines[0].points[0].y, view.centre_of("14").y);
  // The ruler's "Task" is a plain label, in the titles' colour.
  ASSERT_TRUE(view.text("Task"));
  EXPECT_EQ(view.text("Task")->color, palette.text);
}

// Rows enough for a vertical bar: the days share the width left beside it, with no
// sideways bar, and the last day's ruler number stays in view.
TEST_F(TimelineViewTest, ManyRowsLeaveTheLastDayInViewBesideTheVerticalBar) {
  // The offsets cycle through 0 to 13, so all 40 tasks fall inside the window and each one adds a
  // row.
  for (int i = 0; i < 40; ++i) add_task(view.app.model, "Row " + std::to_string(i), day(i % 14));
  view.app.calendar.day = kToday;
  view.show();
  view.show();
  // Two frames come first because ImGui decides on scrollbars from the content size measured in
  // the frame before.
  const ImGuiWindow* area = testing::drawn_scroll_area("timeline");
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->ScrollbarY);
  EXPECT_FALSE(area->ScrollbarX);
  const std::optional<PaintedText> last = view.text("27");
  ASSERT_TRUE(last);
  // The inner rectangle leaves out the vertical bar, so a last number running under it would fail
  // here.
  EXPECT_LE(last->top_left.x + last->size.x, area->InnerRect.Max.x);
}

}  // namespace
}  // namespace planner::workspace
