// Date runs, board cards and autoscroll, and the ring and arc points.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "workspace/planning/board_geometry.h"
#include "workspace/planning/date_ranges.h"
#include "workspace/widgets/ring_points.h"

namespace planner::workspace {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The points come from float sines and cosines, so they are compared within a tolerance instead of
// exactly.
void expect_point(Vec2 actual, float x, float y) {
  EXPECT_NEAR(actual.x, x, 1e-4);
  EXPECT_NEAR(actual.y, y, 1e-4);
}

// With the anchor on the 10th, pages begin on the 4th, 10th and 16th. The 9th checks rounding
// towards the earlier page: one day before the anchor belongs to 4..9, where a division that
// truncates towards zero would give the 10th. In the last case the page would begin three days
// before the earliest date.
TEST(DateRangesTest, SixDayPagesAlignToTheAnchor) {
  const auto day = [](std::uint32_t d) { return Date::ymd(2026, 12, d); };
  EXPECT_EQ(six_day_page_start(day(10), day(10)), day(10));
  EXPECT_EQ(six_day_page_start(day(15), day(10)), day(10));
  EXPECT_EQ(six_day_page_start(day(16), day(10)), day(16));
  EXPECT_EQ(six_day_page_start(day(9), day(10)), day(4));
  EXPECT_EQ(six_day_page_start(day(4), day(10)), day(4));
  // A page that would begin before the first representable day begins on it.
  EXPECT_EQ(six_day_page_start(*Date::earliest().plus_days(2), *Date::earliest().plus_days(3)), Date::earliest());
}

TEST(DateRangesTest, PeriodsLeaveOutDatesBeyondTheRange) {
  const Date first = Date::ymd(2026, 12, 30);
  EXPECT_EQ(calendar_period_dates(first, 0, 3),
            (std::vector<Date>{first, Date::ymd(2026, 12, 31), Date::ymd(2027, 1, 1)}));
  // The end offset is exclusive: 1 to 2 yields one date.
  EXPECT_EQ(dates_from_offsets(first, 1, 2), (std::vector<Date>{Date::ymd(2026, 12, 31)}));
  EXPECT_EQ(calendar_period_dates(*Date::latest().pred(), 0, 7),
            (std::vector<Date>{*Date::latest().pred(), Date::latest()}));
}

// The callback stands in for drawing: it returns each card's rectangle and moves y on by 60, a
// card of 50 and a gap of 10. The centres are therefore 125 and 185. A pointer at 110 drops before
// the first card, 130 before the second, and 190 is below both, so there is no card to drop
// before.
TEST(BoardGeometryTest, CardsAreRecordedAsDrawnAndDropsGoBeforeTheCentreBelow) {
  float y = 100;
  std::vector<RecordId> drawn;
  const auto cards = collect_board_cards({{0, 4}, {1, 9}}, [&](const ListedTask& task) {
    drawn.push_back(task.id);
    const Rect rect{{10, y}, {200, y + 50}};
    y += 60;
    return rect;
  });
  EXPECT_EQ(drawn, (std::vector<RecordId>{4, 9}));
  EXPECT_EQ(cards, (std::vector<BoardCard>{{4, {{10, 100}, {200, 150}}}, {9, {{10, 160}, {200, 210}}}}));
  EXPECT_EQ(board_drop_before(cards, 110), 4u);
  EXPECT_EQ(board_drop_before(cards, 130), 9u);
  EXPECT_EQ(board_drop_before(cards, 190), std::nullopt);
}

// The scrolling zone is 32 px deep with its inner limit excluded: x 132 is exactly 32 from the
// left edge and gives no step, while y 569 is 31 from the bottom and does. Steps are positive near
// the left and top, negative near the right and bottom. A pointer outside the clip on one axis
// stops both axes.
TEST(BoardGeometryTest, EdgeScrollWhileACardIsDragged) {
  const Rect clip{{100, 200}, {700, 600}};
  struct Case {
    const char* name;
    bool dragged;
    std::optional<Vec2> pointer;
    std::optional<Vec2> step;
  };
  const std::vector<Case> cases = {
      {"near left and top", true, Vec2{110, 210}, Vec2{12, 12}},
      {"near right and bottom", true, Vec2{690, 590}, Vec2{-12, -12}},
      {"on the left edge", true, Vec2{100, 400}, Vec2{12, 0}},
      {"31 px from the bottom", true, Vec2{400, 569}, Vec2{0, -12}},
      {"40 px from every edge", true, Vec2{140, 240}, std::nullopt},
      {"32 px from the left", true, Vec2{132, 400}, std::nullopt},
      {"no drag", false, Vec2{110, 210}, std::nullopt},
      {"pointer unknown", true, std::nullopt, std::nullopt},
      {"pointer outside", true, Vec2{90, 210}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(board_edge_autoscroll({c.dragged, c.pointer, clip}), c.step) << c.name;
}

TEST(RingPointsTest, TimerRingFromTwelveOClockClockwise) {
  const Vec2 centre{50, 50};
  const auto quarter = timer_ring_points(0.25f, centre, 40);
  // 97 points bound 96 segments, for a quarter as for a full ring, so index 48 is the middle of
  // the arc. With y growing downwards, -pi/4 lies halfway from the top to the right.
  ASSERT_EQ(quarter.size(), 97u);
  expect_point(quarter.front(), 50, 10);
  expect_point(quarter[48], 50 + 40 * std::cos(-kPi / 4), 50 + 40 * std::sin(-kPi / 4));
  expect_point(quarter.back(), 90, 50);
  EXPECT_TRUE(timer_ring_points(0, centre, 40).empty());
  EXPECT_EQ(timer_ring_points(1, centre, 40).size(), 97u);

  EXPECT_EQ(timer_ring_fraction(300, 1200), 0.25f);
  EXPECT_EQ(timer_ring_fraction(2000, 1200), 1.0f);
  // A total of zero must give an empty ring, not a division by zero.
  EXPECT_EQ(timer_ring_fraction(10, 0), 0.0f);
}

TEST(RingPointsTest, IconArcsAndTheClockHalfCircle) {
  const float gap = kPi / 6;
  // The sweep leaves a gap of pi/6 on either side of the positive x axis. Index 10 is halfway, at
  // angle pi, and the last point at 2 pi - gap coincides with -gap.
  const auto arc = arc_points(gap, 2 * kPi - 2 * gap, 1.5f, 4);
  expect_point(arc.front(), 1.5f + 4 * std::cos(gap), 4 * std::sin(gap));
  expect_point(arc[10], 1.5f - 4, 0);
  expect_point(arc.back(), 1.5f + 4 * std::cos(-gap), 4 * std::sin(-gap));

  // The three points lie 4 from (3, 2): top, right and bottom of a half circle.
  const auto clock = clock_ring_points();
  expect_point(clock.front(), 3, -2);
  expect_point(clock[6], 7, 2);
  expect_point(clock.back(), 3, 6);
}

}  // namespace
}  // namespace planner::workspace
