// The sidebar's edits in window mode, against a real owner, on a display of its own: the
// plan stores the navigation order and a hidden entry, and a restarted window shows the
// stored order. Every point comes from the window's own layout of the same plan.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "profile/profile_loading.h"
#include "tests/support/owner_processes.h"
#include "workspace/sidebar/nav_reorder_row.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/theme/palette.h"
#include "workspace/widgets/toggle_switch.h"

namespace planner::workspace {
namespace {

using testing::area_has_colour;
using testing::HeadlessWindow;
using testing::packed_rgb;
using testing::RgbImage;

// The grip in front of an edit-mode row, whose switch carries the label: the theme's item
// spacing before it.
Rect grip_of(const Rect& row) {
  WorkspaceApp app;
  return nav_handle_before(row, app.ui.styles.current().spacing.item_spacing.x);
}

// The left half of a row's switch track: the accent while the entry shows, the field's
// background while it is hidden (the knob sits right, or left over the other half).
Rect track_left_half(const Rect& row) {
  const Rect track = toggle_track(row);
  return {{track.min.x + 4, track.center().y - 2}, {track.center().x - 2, track.center().y + 2}};
}

class SidebarWindow : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    if (HasFatalFailure()) return;
    write_fixture_plan();
  }

  // The window's own layout of the profile's plan as it is now, in edit mode or not.
  HeadlessWindow layout(bool editing) const {
    return HeadlessWindow(profile_.data_folder(), {}, [editing](WorkspaceApp& app) { app.menu.editing = editing; });
  }

  // Drags the row by its grip to `to` and lets go once `over_target` holds. The window reads
  // the pointer's place when it draws, so the pointer leaves the grip only once the window
  // has taken the press there: moved onto the row's own switch, it then lights nothing (the
  // grip holds the press), where an unpressed pointer would light the switch's row.
  static bool drag_by_grip(testing::DrivenWindow& window, const Rect& row, Vec2 to,
                           const std::function<bool(const RgbImage&)>& over_target) {
    const std::optional<RgbImage> idle = window.capture();
    const Rect grip = grip_of(row);
    if (!idle || !window.move_and_wait(grip.center(), grip)) return false;
    const RgbImage lit = *window.last();
    const Rect label{{row.min.x + 2, row.min.y + 2}, {row.min.x + 60, row.max.y - 2}};
    window.press();
    const Vec2 on_switch{row.min.x + 30, row.center().y};
    window.move(on_switch);
    const bool held = window.capture_until([&](const RgbImage& image) {
      return testing::area_differs(image, lit, grip) && !testing::area_differs(image, *idle, label);
    });
    bool shown = false;
    if (held) {
      constexpr int kSteps = 12;
      for (int step = 1; step <= kSteps; ++step) {
        const float t = static_cast<float>(step) / kSteps;
        window.move(on_switch + (to - on_switch) * t);
      }
      shown = window.capture_until(over_target);
    }
    if (!shown) window.park();
    window.release();
    window.park();
    return shown;
  }

  // The plan as the owner stored it, once `done` holds for it (at most 30 seconds: a busy
  // machine can take a while).
  Plan stored_plan_when(const std::function<bool(const Plan&)>& done) const {
    Plan plan;
    EXPECT_TRUE(planner::testing::eventually(
        [&] {
          auto read = read_plan_file(profile_.profile() + "/workspace.json");
          if (!read.ok()) return false;
          plan = std::move(read).value();
          return done(plan);
        },
        std::chrono::seconds(30)));
    return plan;
  }
};

TEST_F(SidebarWindow, EditsOfTheNavigationAreStoredInThePlan) {
  const NavigationEntry board = NavigationEntry::of_item(NavigationItem::Board);
  Rect today_entry;
  Rect edit_menu;
  Palette palette;
  {
    const HeadlessWindow twin = layout(false);
    ASSERT_TRUE(twin.sidebar_rect("Today") && twin.sidebar_rect("Edit menu"));
    today_entry = *twin.sidebar_rect("Today");
    edit_menu = *twin.sidebar_rect("Edit menu");
    palette = twin.palette();
  }
  Rect board_row;
  Rect today_row;
  {
    const HeadlessWindow twin = layout(true);
    ASSERT_TRUE(twin.sidebar_rect("Board") && twin.sidebar_rect("Today"));
    board_row = *twin.sidebar_rect("Board");
    today_row = *twin.sidebar_rect("Today");
    // Board comes well below Today, as the fixture orders them.
    ASSERT_GT(board_row.min.y, today_row.max.y + 3 * kToggleRowHeight);
  }
  std::optional<testing::DrivenWindow> window = started_window();
  ASSERT_TRUE(window);
  ASSERT_TRUE(shows_sidebar(*window, today_entry, palette.background_alt)) << "no sidebar";
  const RgbImage before = *window->last();

  // Edit mode: every entry's switch shows, on; then Board dragged above Today.
  ASSERT_TRUE(window->click_until(edit_menu.center(), [&](const RgbImage& image) {
    return area_has_colour(image, track_left_half(board_row), packed_rgb(palette.accent));
  })) << "no edit mode";
  // Over the upper half of Today's row the drop line runs along its top, across the grip.
  const Rect line{{grip_of(today_row).min.x + 2, today_row.min.y - 2}, {today_row.min.x - 2, today_row.min.y + 2}};
  ASSERT_TRUE(
      drag_by_grip(*window, board_row, {grip_of(today_row).center().x, today_row.min.y + today_row.height() / 4},
                   [&](const RgbImage& image) { return area_has_colour(image, line, packed_rgb(palette.accent)); }))
      << "no drop line above Today";
  const Plan moved =
      stored_plan_when([&](const Plan& plan) { return plan.navigation_order.normalized_entries().front() == board; });
  EXPECT_EQ(moved.navigation_order.normalized_entries().front(), board);

  // Hide Inbox (now fourth: Board, Today, Upcoming, Inbox): its switch flips it.
  Rect inbox_row;
  {
    const HeadlessWindow twin = layout(true);
    ASSERT_TRUE(twin.sidebar_rect("Inbox") && twin.sidebar_rect("Board"));
    inbox_row = *twin.sidebar_rect("Inbox");
    EXPECT_LT(twin.sidebar_rect("Board")->min.y, today_row.max.y) << "the layout did not move Board up";
  }
  ASSERT_TRUE(window->capture_until([&](const RgbImage& image) {
    return area_has_colour(image, track_left_half(inbox_row), packed_rgb(palette.accent));
  })) << "the window does not show the moved order";
  ASSERT_TRUE(window->click_until(toggle_track(inbox_row).center(), [&](const RgbImage& image) {
    return !area_has_colour(image, track_left_half(inbox_row), packed_rgb(palette.accent));
  })) << "Inbox's switch stayed on";
  const Plan hidden = stored_plan_when(
      [](const Plan& plan) { return plan.navigation_order.hidden_items.contains(NavigationItem::Inbox); });
  EXPECT_TRUE(hidden.navigation_order.hidden_items.contains(NavigationItem::Inbox));

  // A new window shows the stored order, Board first: not what the first one showed.
  std::optional<Rect> first_text;
  {
    const HeadlessWindow twin = layout(false);
    EXPECT_FALSE(twin.sidebar_rect("Inbox")) << "the layout still lists the hidden Inbox";
    ASSERT_TRUE(twin.frame_layout().sidebar);
    first_text = twin.text_rect_in("Board", *twin.frame_layout().sidebar);
    ASSERT_TRUE(first_text && twin.sidebar_rect("Today"));
    EXPECT_LT(first_text->max.y, twin.sidebar_rect("Today")->min.y);
  }
  stop_window();
  window = started_window();
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->capture_until([&](const RgbImage& image) { return testing::shows_text_at(image, *first_text); },
                                    std::chrono::seconds(20)))
      << "the restarted window does not show Board first";
  const RgbImage after = *window->last();
  testing::write_png_rgb(testing::screen_artifact("sidebar-window-after-restart.png"), after);
  EXPECT_GT(testing::differing_pixels(after, before), 100u);
}

}  // namespace
}  // namespace planner::workspace
