/*
 * Cuts a window into panel rectangles by handing one Room down a fixed sequence of takes, so no
 * two panels overlap. frame_layout runs that sequence; the width functions supply each size, and
 * the view's descriptor decides which optional panels apply. The Planner leaves early, before the
 * descriptor is read, so its layouts have no central panel.
 */
#include "workspace/planning/frame_layout.h"

#include <algorithm>

#include "workspace/planning/view_descriptors.h"

namespace planner::workspace {

namespace {

constexpr float kCollapsedSidebarWidth = 56;
constexpr float kDetailsPaneNeeds = 680;
constexpr float kDetailsPaneNeedsBesideSidebar = 740;

// The room left once the panels before have taken theirs.
class Room {
 public:
  explicit Room(Vec2 window) : free_{{0, 0}, window} {}

  Rect take_bottom(float height) {
    // Clamped to the room's top: a bar of 64 in a room 50 high gets 50, and nothing is left,
    // rather than a negative height.
    const Rect panel{{free_.min.x, std::max(free_.max.y - height, free_.min.y)}, free_.max};
    free_.max.y = panel.min.y;
    return panel;
  }
  Rect take_left(float width) {
    const Rect panel{free_.min, {std::min(free_.min.x + width, free_.max.x), free_.max.y}};
    free_.min.x = panel.max.x;
    return panel;
  }
  Rect take_right(float width) {
    const Rect panel{{std::max(free_.max.x - width, free_.min.x), free_.min.y}, free_.max};
    free_.max.x = panel.min.x;
    return panel;
  }
  Rect rest() const { return free_; }

 private:
  Rect free_;
};

}  // namespace

float sidebar_width(float window_width, bool expanded) {
  // The proportion only rules between the limits: 760 gives 136.8, raised to 220; 1366 gives
  // 245.88; 2000 gives 360, cut to 280.
  return expanded ? std::clamp(0.18f * window_width, 220.0f, 280.0f) : kCollapsedSidebarWidth;
}

float details_pane_width(float window_width) { return std::clamp(0.27f * window_width, 260.0f, 400.0f); }

float details_pane_threshold(float window_width, bool sidebar_expanded) {
  return sidebar_expanded && window_width >= kMobileWidth ? kDetailsPaneNeedsBesideSidebar : kDetailsPaneNeeds;
}

Margin central_margins(float window_width) {
  return window_width < kMobileWidth ? Margin{14, 14, 14, 0} : Margin{32, 32, 24, 0};
}

FrameLayout frame_layout(const FrameLayoutInput& input) {
  const float width = input.window.x;
  const bool planner = input.view == ViewKind::Planner;
  FrameLayout layout;
  Room room(input.window);

  const bool entry_hides_bar = planner && input.planner_entry_open && input.window.y < kKeyboardHeight;
  if (width < kMobileWidth && !entry_hides_bar) layout.bottom_bar = room.take_bottom(kBottomBarHeight);

  // Tested after the bottom bar is taken, so a narrow Planner ends above the bar when there is
  // one.
  if (planner && width < kPlannerWideWidth) {
    layout.planner = room.rest();
    layout.planner_narrow = true;
    return layout;
  }
  if (width >= kMobileWidth) layout.sidebar = room.take_left(sidebar_width(width, input.sidebar_expanded));
  if (planner) {
    layout.planner = room.rest();
    return layout;
  }

  const ViewDescriptor& view = view_descriptor(input.view);
  // The threshold is compared with the whole window's width, not with the room left beside the
  // sidebar.
  if (!view.full_width && input.details_visible && width >= details_pane_threshold(width, input.sidebar_expanded))
    layout.details_pane = room.take_right(details_pane_width(width));
  if (input.view == ViewKind::Habits && width >= kHabitPanelFromWidth && input.habit_selected)
    layout.habit_panel = room.take_right(kHabitPanelWidth);
  // Taken after the side panels, so the strip spans only the central panel's width.
  if (width >= kMobileWidth && view.quick_add_strip) layout.quick_add_strip = room.take_bottom(kQuickAddStripHeight);
  layout.central = room.rest();
  layout.central_margins = central_margins(width);
  return layout;
}

}  // namespace planner::workspace
