/*
 * Paints icons into a recording and checks the recorded shapes instead of pixels. paint_one
 * supplies a fresh recording for each call, so shapes can be picked by type and by the order in
 * which the icon draws them. The first tests cover rules shared by many icons, such as stroke
 * width, scaling, corner rounding and transparency; the later ones check that the arcs of Moon and
 * Undo meet their neighbours.
 */
#include "workspace/widgets/icon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "workspace/native/painter_recording.h"

namespace planner::workspace {
namespace {

// The coordinates differ, so swapping x and y would show up in the expected points.
constexpr Vec2 kCenter{100, 50};
constexpr Color kInk{10, 20, 30, 255};

RecordingPainter paint_one(Icon icon, float size, Color color = kInk) {
  RecordingPainter recording;
  Painter painter(recording);
  paint_icon(painter, icon, kCenter, size, color);
  return recording;
}

// The stroke of every outline a painted shape has (dots have none).
std::vector<Stroke> strokes(const RecordingPainter& r) {
  std::vector<Stroke> out;
  for (const Painted& p : r.painted()) {
    if (const auto* l = std::get_if<PaintedPolyline>(&p.shape)) out.push_back(l->stroke);
    if (const auto* c = std::get_if<PaintedCircle>(&p.shape)) out.push_back(c->stroke);
    if (const auto* f = std::get_if<PaintedRect>(&p.shape)) out.push_back(f->stroke);
  }
  return out;
}

void expect_near(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(IconTest, EveryIconDrawsWithOneStrokeWidthPerSize) {
  // Size 8 would give 0.75 and is raised to the minimum of 1.2; the other two follow 1.5 * size /
  // 16.
  const std::pair<float, float> sizes[] = {{8, 1.2f}, {16, 1.5f}, {32, 3.0f}};
  for (Icon icon : all_icons()) {
    for (auto [size, width] : sizes) {
      const RecordingPainter r = paint_one(icon, size);
      // An icon without a case in the painting switch would record nothing and fail here.
      ASSERT_FALSE(r.painted().empty()) << icon_name(icon);
      for (const Stroke& s : strokes(r)) {
        EXPECT_FLOAT_EQ(s.width, width) << icon_name(icon) << " at " << size;
        EXPECT_EQ(s.color, kInk);
      }
    }
  }
}

TEST(IconTest, GridUnitsScaleWithTheSize) {
  for (float size : {8.0f, 16.0f, 32.0f}) {
    const float u = size / 16;
    const auto lines = paint_one(Icon::Add, size).all<PaintedPolyline>();
    ASSERT_EQ(lines.size(), 2u);
    // At size 32 the unit is 2, so the line runs from y = 38 to y = 62.
    expect_near(lines[0].points[0], {100, 50 - 6 * u});
    expect_near(lines[0].points[1], {100, 50 + 6 * u});
    const auto circles = paint_one(Icon::Search, size).all<PaintedCircle>();
    ASSERT_EQ(circles.size(), 1u);
    expect_near(circles[0].center, {100 - u, 50 - u});
    EXPECT_FLOAT_EQ(circles[0].radius, 5 * u);
    const auto dots = paint_one(Icon::More, size).all<PaintedDisc>();
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_FLOAT_EQ(dots[0].radius, 1.3f * u);
    EXPECT_EQ(dots[0].fill, kInk);
  }
}

TEST(IconTest, FrameCornersAreWholePointsAndSquareAtSizeEight) {
  struct Case {
    Icon icon;
    float size;
    float rounding;
  };
  // The grid corners are 1.5 for Board, 1 for Matrix and 2 for Sidebar. Board at size 8 gives 0.75
  // and must become 0, which rounding to the nearest point would fail.
  const Case cases[] = {
      {Icon::Board, 8, 0},  {Icon::Matrix, 8, 0},  {Icon::Sidebar, 8, 1},
      {Icon::Board, 16, 1}, {Icon::Matrix, 16, 1}, {Icon::Sidebar, 16, 2},
      {Icon::Board, 32, 3}, {Icon::Matrix, 32, 2}, {Icon::Sidebar, 32, 4},
  };
  for (const Case& c : cases) {
    const auto frames = paint_one(c.icon, c.size).all<PaintedRect>();
    ASSERT_FALSE(frames.empty());
    EXPECT_FLOAT_EQ(frames[0].rounding, c.rounding) << icon_name(c.icon) << " at " << c.size;
  }
}

TEST(IconTest, InvisibleColourDrawsNothing) {
  // Only the alpha is zero, so the colour channels alone must not make a shape appear.
  for (Icon icon : all_icons()) EXPECT_TRUE(paint_one(icon, 16, Color{255, 255, 255, 0}).painted().empty());
}

TEST(IconTest, MoonArcsShareTheirEndPoints) {
  const auto arcs = paint_one(Icon::Moon, 16).all<PaintedPolyline>();
  ASSERT_EQ(arcs.size(), 2u);
  for (const auto& arc : arcs) {
    EXPECT_EQ(arc.points.size(), 21u);
    EXPECT_FALSE(arc.closed);
  }
  expect_near(arcs[0].points.front(), arcs[1].points.front());
  expect_near(arcs[0].points.back(), arcs[1].points.back());
  // The arc starts at π/3, where the cosine is one half: 6.5 / 2 = 3.25.
  expect_near(arcs[0].points.front(), kCenter + Vec2{3.25f, 6.5f * std::sin(std::numbers::pi_v<float> / 3)});
  // The crescent opens to the right: both arcs pass through the left side.
  expect_near(arcs[0].points[10], kCenter + Vec2{-6.5f, 0});
}

TEST(IconTest, UndoHalfCircleJoinsItsLines) {
  // Recorded in drawing order: upper line, half circle, lower line, arrowhead.
  const auto lines = paint_one(Icon::Undo, 16).all<PaintedPolyline>();
  ASSERT_EQ(lines.size(), 4u);
  const auto& ring = lines[1].points;
  ASSERT_EQ(ring.size(), 13u);
  expect_near(ring.front(), kCenter + Vec2{3, -2});
  // The middle of the 13 points is the rightmost one, on a circle of radius 4 around (3, 2).
  expect_near(ring[6], kCenter + Vec2{7, 2});
  expect_near(ring.back(), kCenter + Vec2{3, 6});
  expect_near(lines[0].points[1], ring.front());
  expect_near(lines[2].points[0], ring.back());
}

TEST(IconTest, ArcLeavesItsGapAroundPlusX) {
  // The two arcs of the moon: 5.6291656 is 6.5 * sin(π/3), and 0.25 is the tip's x of 3.25 less
  // the offset 3.
  const float gaps[][3] = {{0, 6.5f, std::numbers::pi_v<float> / 3}, {3, std::hypot(5.6291656f, 0.25f), 1.5264141f}};
  for (const auto& [offset, radius, gap] : gaps) {
    RecordingPainter recording;
    Painter painter(recording);
    // With the centre at the origin and a unit of 2, each expected point is its grid position
    // doubled.
    const IconPen pen{painter, {0, 0}, 2, Stroke{3, kInk}};
    paint_icon_arc(pen, offset, radius, gap);
    const auto arcs = recording.all<PaintedPolyline>();
    ASSERT_EQ(arcs.size(), 1u);
    const auto& p = arcs[0].points;
    ASSERT_EQ(p.size(), 21u);
    expect_near(p.front(), Vec2{offset + radius * std::cos(gap), radius * std::sin(gap)} * 2);
    // Points at equal distance from both ends mirror each other across the x axis; at i = 10 a
    // point is compared with its own mirror image, so it must lie on the axis.
    for (std::size_t i = 0; i < 21; ++i) expect_near(p[i], {p[20 - i].x, -p[20 - i].y});
    expect_near(p[10], Vec2{offset - radius, 0} * 2);
  }
}

}  // namespace
}  // namespace planner::workspace
