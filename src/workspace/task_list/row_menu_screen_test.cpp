// A row's actions menu in the window on a display of its own, against a real owner: opened
// from the lowest row of a long Inbox, it opens upward inside the window, and its
// "Move to trash" moves that row's task to the trash at the owner.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/owner_processes.h"
#include "workspace/frame/frame_panels.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/theme/palette.h"

namespace planner::workspace {
namespace {

using testing::RgbImage;

constexpr Vec2 kWindow{1366, 768};
constexpr int kTasks = 30;

bool inside(const Rect& inner, const Rect& outer) { return inner.intersect(outer) == inner; }

std::string task_title(int n) { return "Inbox task " + std::to_string(n); }

// The lowest "Task actions" button that the Inbox shows whole, with the title of its row.
struct LowestRow {
  Rect button;
  std::string title;
};
std::optional<LowestRow> lowest_row(testing::HeadlessWindow& twin) {
  const FrameLayout layout = app_frame_layout(twin.app(), kWindow);
  if (!layout.central) return std::nullopt;
  const std::vector<AccessEntry> buttons = twin.widgets("Task actions");
  std::optional<LowestRow> lowest;
  for (const AccessEntry& button : buttons) {
    if (!inside(button.rect, *layout.central) || (lowest && button.rect.min.y < lowest->button.min.y)) continue;
    for (int n = 1; n <= kTasks; ++n)
      for (const AccessEntry& title : twin.widgets(task_title(n)))
        if (title.rect.center().y >= button.rect.min.y && title.rect.center().y <= button.rect.max.y)
          lowest = LowestRow{button.rect, task_title(n)};
  }
  return lowest;
}

class RowMenuWindow : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    Plan plan;
    plan.language = Language::English;
    for (int n = 1; n <= kTasks; ++n) (void)plan.add_task(task_title(n), std::nullopt, std::nullopt, false);
    write_plan(plan);
  }

  const Palette palette_ = build_palette(Appearance::Nord, Accent::Theme);
};

TEST_F(RowMenuWindow, TheLowestRowsMenuOpensInsideTheWindowAndTrashesItsTask) {
  std::optional<testing::DrivenWindow> window = started_window({{"FERROWIN_APPEARANCE", "nord"}});
  ASSERT_TRUE(window);
  Rect inbox_row;
  {
    const testing::HeadlessWindow start(profile_.data_folder(), {});
    ASSERT_TRUE(start.rect("Inbox"));
    inbox_row = *start.rect("Inbox");
  }
  ASSERT_TRUE(window->capture_until(
      [&](const RgbImage& image) {
        return testing::area_has_colour(image, inbox_row, testing::packed_rgb(palette_.background_alt));
      },
      std::chrono::seconds(20)))
      << "no sidebar";
  window->click(inbox_row.center());

  // Where the window lays out the Inbox, its lowest row and that row's open menu.
  testing::HeadlessWindow twin(profile_.data_folder(), {{"FERROWIN_VIEW", "inbox"}});
  const std::optional<LowestRow> row = lowest_row(twin);
  ASSERT_TRUE(row) << "no row of the Inbox shows whole";
  const std::optional<Rect> title = twin.text_rect(row->title);
  ASSERT_TRUE(title);
  twin.click(row->button.center());
  const std::optional<Rect> trash = twin.rect("Move to trash");
  ASSERT_TRUE(trash) << "the menu did not open";
  EXPECT_TRUE(inside(*trash, Rect::from_min_size({0, 0}, kWindow)))
      << "\"Move to trash\" at " << trash->min.x << ", " << trash->min.y << " is outside the window";
  EXPECT_LT(trash->max.y, row->button.min.y) << "the lowest row's menu does not open upward";

  ASSERT_TRUE(window->capture_until([&](const RgbImage& image) { return testing::shows_text_at(image, *title); }))
      << "the Inbox does not show " << row->title;
  window->click(row->button.center());
  ASSERT_TRUE(window->move_and_wait(trash->center(), *trash)) << "no menu item under the pointer";
  testing::write_png_rgb(testing::screen_artifact("row-menu-lowest.png"), *window->last());
  window->click(trash->center());
  EXPECT_TRUE(planner::testing::eventually([&] {
    const std::vector<Task> found = owner_tasks_titled(row->title);
    return found.size() == 1 && found.front().trashed.has_value();
  })) << row->title
      << " is not in the trash";
}

}  // namespace
}  // namespace planner::workspace
