#pragma once
// Where the window's panels go, from the window's size in logical points (at the current
// zoom) and the state that chooses them. Panels take their room in a fixed order: the
// bottom bar, the sidebar, the Planner, the details pane, the habit panel, the quick-add
// strip under the central panel and last the central panel, which gets what is left.

#include <optional>

#include "model/view.h"
#include "workspace/native/geometry.h"
#include "workspace/widgets/frame.h"

namespace planner::workspace {

// Below it: no sidebar, the bottom bar, narrow margins; at or above it the menu sheet closes.
inline constexpr float kMobileWidth = 760;
// Below it the Planner draws without the sidebar, in its narrow form.
inline constexpr float kPlannerWideWidth = 960;
// With a planner quick entry open, a window lower than this hides the bottom bar.
inline constexpr float kKeyboardHeight = 500;
inline constexpr float kBottomBarHeight = 64;
inline constexpr float kQuickAddStripHeight = 60;
inline constexpr float kHabitPanelWidth = 273;
inline constexpr float kHabitPanelFromWidth = 1200;

inline constexpr Margin kBottomBarMargin{8, 8, 6, 6};
inline constexpr Margin kQuickAddStripMargin{24, 24, 8, 8};
inline constexpr Margin kDetailsPaneMargin{16, 18, 18, 0};
inline constexpr Margin kHabitPanelMargin = Margin::same(16);

// 0.18 of the window, within 220..280; 56 for the collapsed rail.
float sidebar_width(float window_width, bool expanded);
// 0.27 of the window, within 260..400.
float details_pane_width(float window_width);
// The window width the details pane needs: 680, or 740 with the sidebar expanded in a window
// at least 760 wide.
float details_pane_threshold(float window_width, bool sidebar_expanded);
// 14, 14, 14, 0 below 760; 32, 32, 24, 0 from 760.
Margin central_margins(float window_width);

struct FrameLayoutInput {
  Vec2 window;
  ViewKind view = ViewKind::Today;
  bool details_visible = true;
  bool sidebar_expanded = true;
  // A planner quick entry is open for the selected day.
  bool planner_entry_open = false;
  // The selected habit exists.
  bool habit_selected = false;
};

struct FrameLayout {
  std::optional<Rect> bottom_bar;
  std::optional<Rect> sidebar;
  // The Planner's region (the Planner view only) and whether it takes its narrow form.
  std::optional<Rect> planner;
  bool planner_narrow = false;
  std::optional<Rect> details_pane;
  std::optional<Rect> habit_panel;
  // Under the central panel, as wide as it.
  std::optional<Rect> quick_add_strip;
  // The central panel of every view but the Planner, and its inner margins.
  std::optional<Rect> central;
  Margin central_margins;

  bool operator==(const FrameLayout&) const = default;
};

FrameLayout frame_layout(const FrameLayoutInput& input);

}  // namespace planner::workspace
