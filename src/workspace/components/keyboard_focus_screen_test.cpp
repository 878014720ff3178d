// Keyboard focus in the window against a real owner: in the Inbox at 1366 points, a click on
// a task's title and Tab reach the row's "Task actions", whose menu Enter opens; Shift+Tab
// from the title reaches its completion toggle, and Space completes the task at the owner.
// Every point comes from the window's own layout of the same plan.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "model/plan.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"

namespace planner::workspace {
namespace {

constexpr const char* kTitle = "Post the letter";

class FocusWindow : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Plan plan;
    plan.language = Language::English;
    ASSERT_TRUE(plan.add_task(kTitle, std::nullopt, std::nullopt, false).ok());
    write_plan(plan);
  }

  bool completed_at_owner() const {
    const std::vector<Task> tasks = owner_tasks_titled(kTitle);
    return tasks.size() == 1 && tasks.front().completed;
  }
};

TEST_F(FocusWindow, TabAndEnterOpenTheTaskActionsAndShiftTabAndSpaceCompleteTheTask) {
  Vec2 title;
  Rect add;
  Rect pane;
  Rect menu_label;
  {
    testing::HeadlessWindow inbox(profile_.data_folder(), {{"FERROWIN_VIEW", "inbox"}});
    const std::vector<AccessEntry> named = inbox.widgets(kTitle);
    ASSERT_TRUE(!named.empty() && inbox.rect("Add", 400));
    title = named.back().rect.center();
    add = *inbox.rect("Add", 400);
    inbox.click(title);
    ASSERT_TRUE(inbox.rect("Edit")) << "no details pane";
    pane = *inbox.rect("Edit");
    // The row's own actions button: the one on the title's line.
    std::optional<Rect> actions;
    for (const AccessEntry& entry : inbox.widgets("Task actions"))
      if (std::abs(entry.rect.center().y - title.y) < entry.rect.height()) actions = entry.rect;
    ASSERT_TRUE(actions) << "no actions button in the row";
    inbox.click(actions->center());
    ASSERT_TRUE(inbox.rect("Move to trash")) << "the row's menu did not open";
    ASSERT_TRUE(inbox.text_rect_in("Move to trash", *inbox.rect("Move to trash")));
    menu_label = *inbox.text_rect_in("Move to trash", *inbox.rect("Move to trash"));
  }

  std::optional<testing::DrivenWindow> window = started_window();
  ASSERT_TRUE(window);
  window->key("alt+1");
  ASSERT_TRUE(window->move_and_wait(add.center(), add));
  const testing::RgbImage unselected = window->last().value_or(testing::RgbImage{});
  window->click(title);
  ASSERT_TRUE(window->capture_until([&](const testing::RgbImage& image) {
    return testing::area_differs(image, unselected, pane);
  })) << "the title's task is not in the details pane";

  window->key("Tab");
  window->key("Return");
  ASSERT_TRUE(window->capture_until(testing::showing_text_at(menu_label))) << "Enter opened no menu";
  EXPECT_FALSE(completed_at_owner());
  window->key("Escape");
  ASSERT_TRUE(window->capture_until([&](const testing::RgbImage& image) {
    return !testing::showing_text_at(menu_label)(image);
  })) << "Escape left the menu open";

  window->click(title);
  window->key("shift+Tab");
  ASSERT_TRUE(window->wait_frames(3));
  if (const std::optional<testing::RgbImage> shot = window->capture())
    (void)testing::write_png_rgb(testing::screen_artifact("focus-toggle-window.png"), *shot);
  window->key("space");
  const bool completed = window->capture_until([&](const testing::RgbImage&) { return completed_at_owner(); });
  if (window->last()) (void)testing::write_png_rgb(testing::screen_artifact("focus-toggle-space.png"), *window->last());
  ASSERT_TRUE(completed) << "Space on the completion toggle did not complete the task";
}

}  // namespace
}  // namespace planner::workspace
