#include "workspace/widgets/scroll/scroll_bar_look.h"

#include <gtest/gtest.h>

namespace planner::workspace {
namespace {

Visuals bar_visuals() {
  Visuals v;
  v.extreme_background = {10, 10, 10, 255};
  v.inactive.fill = {20, 20, 20, 255};
  v.hovered.fill = {30, 30, 30, 255};
  v.active.fill = {40, 40, 40, 255};
  v.inactive.foreground.color = {200, 200, 200, 255};
  v.hovered.foreground.color = {220, 220, 220, 255};
  v.active.foreground.color = {240, 240, 240, 255};
  return v;
}

TEST(ScrollBarLook, TheSolidBarFadesInWithThePointerAndIsOpaqueWhileHeld) {
  const ScrollBarLook look = solid_scroll_bar_look();
  EXPECT_EQ(look.width, 6);
  EXPECT_EQ(look.min_handle, 12);
  struct Case {
    ScrollBarState state;
    std::uint8_t track;
    std::uint8_t handle;
    std::uint8_t hovered;
  };
  // Track 0 / 0.4 / 0.7 and handle 0 / 0.6 / 1 of 255; the handle under the pointer is at
  // least active, held it is opaque.
  const Case cases[] = {{ScrollBarState::Dormant, 0, 0, 153},
                        {ScrollBarState::Active, 102, 153, 153},
                        {ScrollBarState::Interacting, 179, 255, 255}};
  for (const Case& c : cases) {
    const ScrollBarColours colours = scroll_bar_colours(look, bar_visuals(), c.state);
    EXPECT_EQ(colours.track, (Color{10, 10, 10, c.track})) << static_cast<int>(c.state);
    EXPECT_EQ(colours.handle, (Color{20, 20, 20, c.handle})) << static_cast<int>(c.state);
    EXPECT_EQ(colours.handle_hovered, (Color{30, 30, 30, c.hovered})) << static_cast<int>(c.state);
    EXPECT_EQ(colours.handle_held, (Color{40, 40, 40, 255})) << static_cast<int>(c.state);
  }
}

TEST(ScrollBarLook, AForegroundBarTakesTheTextColoursOfEachState) {
  ScrollBarLook look;
  look.foreground = true;
  look.handle = {0.55f, 0.7f, 1.0f};
  const ScrollBarColours dormant = scroll_bar_colours(look, bar_visuals(), ScrollBarState::Dormant);
  EXPECT_EQ(dormant.track, (Color{200, 200, 200, 0}));
  EXPECT_EQ(dormant.handle, (Color{200, 200, 200, 140}));
  EXPECT_EQ(dormant.handle_hovered, (Color{220, 220, 220, 179}));
  const ScrollBarColours held = scroll_bar_colours(look, bar_visuals(), ScrollBarState::Interacting);
  EXPECT_EQ(held.track, (Color{240, 240, 240, 179}));
  EXPECT_EQ(held.handle_held, (Color{240, 240, 240, 255}));
}

TEST(FloatingBarPlace, ItLiesOnTheViewsBottomEdgeAndFollowsTheScroll) {
  const Rect view{{100, 50}, {500, 650}};
  // The content fits: no bar.
  EXPECT_FALSE(floating_bar_place(view, 400, 0, 7, 12));
  EXPECT_FALSE(floating_bar_place(view, 300, 0, 7, 12));

  // Twice the view: the handle is half the track, at its start, its middle-free end, its end.
  const auto start = floating_bar_place(view, 800, 0, 7, 12);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->track, (Rect{{100, 643}, {500, 650}}));
  EXPECT_EQ(start->handle, (Rect{{100, 643}, {300, 650}}));
  const auto end = floating_bar_place(view, 800, 400, 10, 12);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->track, (Rect{{100, 640}, {500, 650}}));  // 10 high with the pointer on it
  EXPECT_EQ(end->handle, (Rect{{300, 640}, {500, 650}}));
  EXPECT_EQ(floating_bar_place(view, 800, 900, 7, 12)->handle.max.x, 500);  // clamped at the end

  // A very long content keeps the handle at its least length.
  const auto tiny = floating_bar_place(view, 400000, 0, 7, 12);
  ASSERT_TRUE(tiny);
  EXPECT_EQ(tiny->handle.width(), 12);
}

}  // namespace
}  // namespace planner::workspace
