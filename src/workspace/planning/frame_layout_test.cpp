/*
 * Checks frame_layout at the exact widths and heights where a panel appears or vanishes, mostly as
 * pairs one point apart. window_of supplies an input with the remaining flags at their defaults,
 * and each test changes just the flag it is about. The last two tests cover the placing of the
 * quick-add card and the width of its row, which work on plain widths without a FrameLayout.
 */
#include "workspace/planning/frame_layout.h"

#include <gtest/gtest.h>

#include "workspace/frame/quick_add_card.h"

namespace planner::workspace {
namespace {

// The flags keep their defaults: details visible, sidebar expanded, no planner entry open and no
// habit selected. A test that expects a panel to be absent has to rule out these defaults as the
// cause.
FrameLayoutInput window_of(float width, float height = 768, ViewKind view = ViewKind::Inbox) {
  FrameLayoutInput input;
  input.window = {width, height};
  input.view = view;
  return input;
}

TEST(FrameLayout, TheMobileWidthSwitchesBetweenSidebarAndBottomBar) {
  const FrameLayout wide = frame_layout(window_of(760));
  ASSERT_TRUE(wide.sidebar);
  EXPECT_FALSE(wide.bottom_bar);
  EXPECT_EQ(wide.sidebar->width(), 220);  // 0.18 x 760 is below the least width
  EXPECT_TRUE(wide.quick_add_strip);
  EXPECT_EQ(wide.central_margins, (Margin{32, 32, 24, 0}));

  // One point below the limit. The bar takes 64 of the 500, so its top and the central panel's
  // bottom meet at 436.
  const FrameLayout narrow = frame_layout(window_of(759, 500));
  ASSERT_TRUE(narrow.bottom_bar);
  EXPECT_FALSE(narrow.sidebar);
  EXPECT_FALSE(narrow.quick_add_strip);
  EXPECT_EQ(*narrow.bottom_bar, (Rect{{0, 436}, {759, 500}}));
  ASSERT_TRUE(narrow.central);
  EXPECT_EQ(narrow.central->max.y, 436);  // the bar takes its room first
  EXPECT_EQ(narrow.central_margins, (Margin{14, 14, 14, 0}));
}

TEST(FrameLayout, PanelsTakeTheirRoomInOrderAndTheCentralPanelTheRest) {
  // At 1366 the sidebar takes 245.88 from the left and the details pane 368.82 from the right. The
  // strip then takes 60 of the 768 between them, which puts its top at 708.
  const FrameLayout layout = frame_layout(window_of(1366));
  ASSERT_TRUE(layout.sidebar && layout.details_pane && layout.quick_add_strip && layout.central);
  EXPECT_FLOAT_EQ(layout.sidebar->width(), 0.18f * 1366);
  EXPECT_FLOAT_EQ(layout.details_pane->width(), 0.27f * 1366);
  EXPECT_EQ(layout.details_pane->max.x, 1366);
  EXPECT_EQ(layout.details_pane->height(), 768);  // beside the quick-add strip, not over it
  // The strip lies under the central panel, from the sidebar to the details pane.
  EXPECT_EQ(*layout.quick_add_strip, (Rect{{layout.sidebar->max.x, 708}, {layout.details_pane->min.x, 768}}));
  EXPECT_EQ(*layout.central, (Rect{{layout.sidebar->max.x, 0}, {layout.details_pane->min.x, 708}}));

  // At 2000 both proportions exceed their limits: 0.18 gives 360, cut to 280, and 0.27 gives 540,
  // cut to 400. A collapsed sidebar ignores the window's width.
  FrameLayoutInput collapsed = window_of(2000);
  collapsed.sidebar_expanded = false;
  EXPECT_EQ(frame_layout(collapsed).sidebar->width(), 56);
  EXPECT_EQ(frame_layout(window_of(2000)).sidebar->width(), 280);
  EXPECT_EQ(frame_layout(window_of(2000)).details_pane->width(), 400);
}

TEST(FrameLayout, ThePlannerDropsTheSidebarBelowItsWideWidth) {
  // 959 is still above the mobile width, so there is no bottom bar either and the Planner gets the
  // whole window.
  const FrameLayout narrow = frame_layout(window_of(959, 768, ViewKind::Planner));
  EXPECT_FALSE(narrow.sidebar);
  ASSERT_TRUE(narrow.planner);
  EXPECT_TRUE(narrow.planner_narrow);
  EXPECT_EQ(*narrow.planner, (Rect{{0, 0}, {959, 768}}));
  EXPECT_FALSE(narrow.central || narrow.details_pane || narrow.quick_add_strip);

  // From 960 the sidebar is back, at its least width of 220 because 0.18 x 960 is only 172.8.
  const FrameLayout wide = frame_layout(window_of(960, 768, ViewKind::Planner));
  ASSERT_TRUE(wide.sidebar && wide.planner);
  EXPECT_FALSE(wide.planner_narrow);
  EXPECT_EQ(wide.planner->min.x, wide.sidebar->max.x);
  EXPECT_FALSE(wide.central || wide.details_pane || wide.quick_add_strip);

  // In a narrow window the bottom bar stays, unless an open quick entry needs the room of a
  // low window's keyboard.
  FrameLayoutInput entry = window_of(500, 499, ViewKind::Planner);
  EXPECT_TRUE(frame_layout(entry).bottom_bar);
  entry.planner_entry_open = true;
  EXPECT_FALSE(frame_layout(entry).bottom_bar);
  // The height limit is exclusive: at exactly 500 the bar stays even with the entry open.
  entry.window.y = 500;
  EXPECT_TRUE(frame_layout(entry).bottom_bar);
}

TEST(FrameLayout, TheDetailsPaneNeeds680WhateverTheSidebarFlag) {
  struct Case {
    float width;
    bool sidebar_expanded;
    bool details_visible;
    ViewKind view;
    bool pane;
  };
  // The rows at 680 and 679 give the same result for both sidebar flags, because below 760 the
  // flag does not raise the threshold. At 1366 with details visible, only a full-width view can
  // keep the pane out.
  const Case cases[] = {
      {680, true, true, ViewKind::Inbox, true},      {679, true, true, ViewKind::Inbox, false},
      {680, false, true, ViewKind::Inbox, true},     {679, false, true, ViewKind::Inbox, false},
      {760, true, true, ViewKind::Inbox, true},      {1366, true, false, ViewKind::Inbox, false},
      {1366, true, true, ViewKind::Calendar, false}, {1366, true, true, ViewKind::Board, false},
      {1366, true, true, ViewKind::Timeline, false}, {1366, true, true, ViewKind::Settings, false},
      {1366, true, true, ViewKind::Search, true},    {1366, true, true, ViewKind::Matrix, true},
  };
  for (const Case& c : cases) {
    FrameLayoutInput input = window_of(c.width, 700, c.view);
    input.sidebar_expanded = c.sidebar_expanded;
    input.details_visible = c.details_visible;
    EXPECT_EQ(frame_layout(input).details_pane.has_value(), c.pane)
        << c.width << " expanded " << c.sidebar_expanded << " view " << static_cast<int>(c.view);
  }
  // The rule as written: 740 beside an expanded sidebar, which a window of 760 always passes.
  EXPECT_EQ(details_pane_threshold(760, true), 740);
  // Below 760 no sidebar is drawn, so an expanded flag must not raise the need to 740.
  EXPECT_EQ(details_pane_threshold(759, true), 680);
  EXPECT_EQ(details_pane_threshold(760, false), 680);
}

TEST(FrameLayout, TheHabitPanelNeeds1200AndAnExistingSelectedHabit) {
  // The width is already sufficient here, so the first expectation fails only if the panel ignores
  // the missing habit.
  FrameLayoutInput input = window_of(1200, 768, ViewKind::Habits);
  EXPECT_FALSE(frame_layout(input).habit_panel);
  input.habit_selected = true;
  const FrameLayout layout = frame_layout(input);
  ASSERT_TRUE(layout.habit_panel);
  EXPECT_EQ(layout.habit_panel->width(), 273);
  EXPECT_EQ(layout.habit_panel->max.x, 1200);
  EXPECT_FALSE(layout.details_pane);  // Habits is drawn full width
  EXPECT_FALSE(layout.quick_add_strip);
  input.window.x = 1199;
  EXPECT_FALSE(frame_layout(input).habit_panel);
  // A selected habit and a wide window are not enough: the view itself must be Habits.
  input = window_of(1366, 768, ViewKind::Inbox);
  input.habit_selected = true;
  EXPECT_FALSE(frame_layout(input).habit_panel);
}

// 1366 is well above the mobile width, so the view's descriptor alone decides. The Planner is in
// neither list because its layout returns before the strip is considered.
TEST(FrameLayout, ViewsWithoutTheQuickAddStrip) {
  for (ViewKind view : {ViewKind::Search, ViewKind::Habits, ViewKind::Timer, ViewKind::Archive, ViewKind::Trash,
                        ViewKind::Settings, ViewKind::Calendar})
    EXPECT_FALSE(frame_layout(window_of(1366, 768, view)).quick_add_strip) << static_cast<int>(view);
  for (ViewKind view : {ViewKind::Inbox, ViewKind::Today, ViewKind::Upcoming, ViewKind::Someday, ViewKind::Project,
                        ViewKind::Tag, ViewKind::Board, ViewKind::Matrix, ViewKind::Timeline})
    EXPECT_TRUE(frame_layout(window_of(1366, 768, view)).quick_add_strip) << static_cast<int>(view);
}

TEST(QuickAddCard, At760ItIsCentredAndNarrowerItTakesTheWholeStrip) {
  // The leading 112 is half of the spare 240, less the 8 passed in. At 760 the same sum would give
  // -8, and the expected place is 0.
  EXPECT_EQ(quick_add_card_place(1000, 8), (QuickAddCardPlace{112, 760}));
  EXPECT_EQ(quick_add_card_place(760, 8), (QuickAddCardPlace{0, 760}));
  EXPECT_EQ(quick_add_card_place(700, 8), (QuickAddCardPlace{0, 700}));
  // Rounded to 1/32 of a point.
  EXPECT_EQ(quick_add_card_place(1000.01f, 8).leading, 112);
  // Half of the spare 241 is 120.5, less 8 is 112.5, a multiple of 1/32 that rounding leaves
  // alone.
  EXPECT_EQ(quick_add_card_place(1001, 8).leading, 112.5f);
}

TEST(QuickAddCard, TheRowIsEighteenPointsNarrowerThanTheCard) {
  EXPECT_EQ(quick_add_row_width(760), 742);
  EXPECT_EQ(quick_add_row_width(300), 282);
  // 10 - 18 would be negative, so the width is held at 1.
  EXPECT_EQ(quick_add_row_width(10), 1);  // never a row without room
}

}  // namespace
}  // namespace planner::workspace
