/*
 * Checks `place_popup` against a table of anchors, sizes and windows, each with the exact
 * placement expected. The rows cover both asked sides, flips at the edges, popups too tall or too
 * wide, and a window whose origin is not 0. One loop runs them and also checks that each result
 * lies wholly inside its window.
 */
#include "workspace/widgets/layers/popup_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace planner::workspace {
namespace {

constexpr Rect kWindow{{0, 0}, {1366, 768}};
// Small enough to cut a popup's width: one 600 wide becomes 510. Its left edge, first lined up at
// 130 - 510 = -380, is then moved to 0.
constexpr Rect kNarrow{{0, 0}, {510, 500}};
// Added to the width only when a popup scrolls: 230 becomes 240. Beside the button at x 1330 that
// would pass 1366, so the left edge goes to 1360 - 240 = 1120.
constexpr float kScrollbar = 10;

Rect button_at(float x, float y) { return Rect::from_min_size({x, y}, {30, 30}); }
// A rectangle without size, so its opposite edges coincide and a popup flips around the point
// itself: at x 1300 a width of 230 reaches 1530, past 1366, and the left edge becomes 1070.
Rect pointer_at(float x, float y) { return {{x, y}, {x, y}}; }

struct Case {
  std::string name;
  // May lie partly outside the window, as the button at x -20 does.
  Rect anchor;
  Vec2 size;
  // Given per case, so that one row can start at (100, 100) and catch code that mistakes the
  // window's size for its far edge.
  Rect window;
  PopupSide side;
  PopupPlacement expected;
};

TEST(PopupPlacementTest, StaysInsideTheWindow) {
  // The bottom edge row, traced: below the button at y 700 the top would be 730, and 730 + 160 =
  // 890 passes 768. Above it the top is 700 - 160 = 540, which fits.
  const std::vector<Case> cases = {
      {"room below: under the button",
       button_at(100, 100),
       {230, 160},
       kWindow,
       PopupSide::Below,
       {Rect::from_min_size({100, 130}, {230, 160}), false}},
      {"room above: over the button",
       button_at(100, 700),
       {230, 160},
       kWindow,
       PopupSide::Above,
       {Rect::from_min_size({100, 540}, {230, 160}), false}},
      {"bottom edge: opens upward",
       button_at(100, 700),
       {230, 160},
       kWindow,
       PopupSide::Below,
       {Rect::from_min_size({100, 540}, {230, 160}), false}},
      {"top edge: opens downward",
       button_at(100, 20),
       {230, 160},
       kWindow,
       PopupSide::Above,
       {Rect::from_min_size({100, 50}, {230, 160}), false}},
      {"right edge: right edges line up",
       button_at(1320, 100),
       {230, 160},
       kWindow,
       PopupSide::Below,
       {Rect::from_min_size({1120, 130}, {230, 160}), false}},
      {"bottom right corner: upward and leftward",
       button_at(1320, 730),
       {230, 160},
       kWindow,
       PopupSide::Below,
       {Rect::from_min_size({1120, 570}, {230, 160}), false}},
      {"menu at the pointer near the right: left of the pointer",
       pointer_at(1300, 300),
       {230, 160},
       kWindow,
       PopupSide::Below,
       {Rect::from_min_size({1070, 300}, {230, 160}), false}},
      {"menu at the pointer near the bottom: above the pointer",
       pointer_at(400, 700),
       {230, 160},
       kWindow,
       PopupSide::Below,
       {Rect::from_min_size({400, 540}, {230, 160}), false}},
      {"fits on neither side: moved up over its button",
       button_at(100, 300),
       {230, 600},
       kWindow,
       PopupSide::Below,
       {Rect::from_min_size({100, 168}, {230, 600}), false}},
      {"fits on neither side, asked above: moved down over its button",
       button_at(100, 300),
       {230, 600},
       kWindow,
       PopupSide::Above,
       {Rect::from_min_size({100, 0}, {230, 600}), false}},
      {"exactly the window's height: no scrolling",
       button_at(100, 300),
       {230, 768},
       kWindow,
       PopupSide::Below,
       {Rect::from_min_size({100, 0}, {230, 768}), false}},
      {"taller than the window: its height, scrolling",
       button_at(100, 300),
       {230, 2000},
       kWindow,
       PopupSide::Below,
       {Rect::from_min_size({100, 0}, {240, 768}), true}},
      {"taller at the right edge: the scroll bar stays inside",
       button_at(1330, 300),
       {230, 2000},
       kWindow,
       PopupSide::Below,
       {Rect::from_min_size({1120, 0}, {240, 768}), true}},
      {"narrow window: the row's last button",
       button_at(470, 460),
       {234, 190},
       kNarrow,
       PopupSide::Below,
       {Rect::from_min_size({266, 270}, {234, 190}), false}},
      {"narrow window: a menu at the pointer in the corner",
       pointer_at(505, 495),
       {234, 190},
       kNarrow,
       PopupSide::Below,
       {Rect::from_min_size({271, 305}, {234, 190}), false}},
      {"narrow window: taller than it",
       button_at(470, 200),
       {234, 900},
       kNarrow,
       PopupSide::Above,
       {Rect::from_min_size({256, 0}, {244, 500}), true}},
      {"wider than the window: its width",
       button_at(100, 100),
       {600, 160},
       kNarrow,
       PopupSide::Below,
       {Rect::from_min_size({0, 130}, {510, 160}), false}},
      {"anchor partly left of the window: moved inside",
       button_at(-20, 100),
       {230, 160},
       kWindow,
       PopupSide::Below,
       {Rect::from_min_size({0, 130}, {230, 160}), false}},
      {"a window that does not start at 0",
       Rect::from_min_size({150, 150}, {30, 30}),
       {230, 160},
       Rect{{100, 100}, {400, 400}},
       PopupSide::Above,
       {Rect::from_min_size({150, 180}, {230, 160}), false}},
  };
  for (const Case& c : cases) {
    const PopupPlacement placed = place_popup(c.anchor, c.size, c.window, c.side, kScrollbar);
    // Compares the `scrolls` flag as well as the rectangle, but the added message prints only the
    // rectangle. If its numbers match the expected ones, the flag is what differs. The coordinates
    // are whole numbers, so exact comparison of floats works.
    EXPECT_EQ(placed, c.expected) << c.name << ": got (" << placed.rect.min.x << ", " << placed.rect.min.y << ") "
                                  << placed.rect.width() << " x " << placed.rect.height();
    // A rectangle cut by the window would differ from itself here. This also catches a table row
    // whose expected placement is outside the window.
    EXPECT_EQ(placed.rect.intersect(c.window), placed.rect) << c.name;
  }
}

}  // namespace
}  // namespace planner::workspace
