// The task actions in the window on a display of its own, against a real owner: a row's
// right-click menu moves the selected task to the trash at the owner while the details pane
// keeps showing it; the pane's own menu then deletes it for good through the confirmation,
// and Ctrl+Z brings nothing back. Every point comes from the window's own layout of the
// same plan; the pane is compared with screenshot mode's.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "base/date_text.h"
#include "model/plan.h"
#include "tests/support/owner_processes.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"

namespace planner::workspace {
namespace {

using testing::HeadlessWindow;
using testing::RgbImage;

constexpr const char* kTitle = "Post the letter";

class TaskActionsWindow : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Plan plan;
    plan.language = Language::English;
    (void)plan.add_task(kTitle, std::nullopt, *parse_date_text(testing::today_text()), false);
    write_plan(plan);
  }

  // Screenshot mode on the profile's plan as it is, with task 1 selected or not.
  std::optional<RgbImage> screenshot(const std::string& name, bool inspect) const {
    return OwnerWindowTest::screenshot(name, {{"FERROWIN_INSPECT", inspect ? "1" : ""}});
  }
  // The window's own layout of the profile's plan as it is, with task 1 selected or not.
  HeadlessWindow layout(bool inspect) const {
    return HeadlessWindow(profile_.data_folder(), {{"FERROWIN_INSPECT", inspect ? "1" : ""}});
  }

  // Whether the two images are alike inside the pane's fields.
  bool same_pane(const RgbImage& a, const RgbImage& b) const {
    return a.width == b.width && a.height == b.height && !testing::area_differs(a, b, pane_fields_);
  }

  std::string task_json() const { return OwnerWindowTest::task_json(1); }

  // The details pane below its title (whose large font a window draws a little differently
  // from screenshot mode).
  Rect pane_fields_;
};

TEST_F(TaskActionsWindow, TrashKeepsThePaneAndAPermanentDeletionCannotBeUndone) {
  const std::optional<RgbImage> plain = screenshot("plain.png", false);
  const std::optional<RgbImage> inspected = screenshot("inspected.png", true);
  ASSERT_TRUE(plain && inspected);
  Vec2 row;
  Rect trash;
  Rect trash_label;
  Rect projects;
  Rect inbox;
  {
    HeadlessWindow twin = layout(false);
    // The day plan card above the list names the task too: the row is the last of them.
    const std::vector<AccessEntry> named = twin.widgets(kTitle);
    ASSERT_FALSE(named.empty());
    row = named.back().rect.center();
    ASSERT_TRUE(twin.sidebar_rect("Projects") && twin.sidebar_rect("Inbox"));
    projects = *twin.sidebar_rect("Projects");
    inbox = *twin.sidebar_rect("Inbox");
    twin.click(row);
    const std::optional<Rect> pane = twin.frame_layout().details_pane;
    ASSERT_TRUE(pane) << "no details pane";
    float title_bottom = pane->min.y;
    for (const PaintedText& text : twin.painted().all<PaintedText>())
      if (text.text == kTitle && pane->contains(text.top_left)) title_bottom = text.top_left.y + text.size.y;
    ASSERT_GT(title_bottom, pane->min.y) << "the pane shows no title";
    pane_fields_ = {{pane->min.x, title_bottom + 4}, pane->max};
    twin.secondary_click(row);
    ASSERT_TRUE(twin.rect("Move to trash")) << "the row's menu did not open";
    trash = *twin.rect("Move to trash");
    ASSERT_TRUE(twin.text_rect_in("Move to trash", trash));
    trash_label = *twin.text_rect_in("Move to trash", trash);
  }

  std::optional<testing::DrivenWindow> window = started_window();
  ASSERT_TRUE(window);
  // Connected and drawn: the pane shows what screenshot mode shows without a selection.
  ASSERT_TRUE(
      window->capture_until([&](const RgbImage& image) { return same_pane(image, *plain); }, std::chrono::seconds(20)));

  // Select the task, then its context menu's "Move to trash".
  ASSERT_TRUE(window->click_until(row, [&](const RgbImage& image) { return same_pane(image, *inspected); }))
      << "the pane does not show the selected task";
  ASSERT_TRUE(window->secondary_click_until(row, testing::showing_text_at(trash_label))) << "no menu";
  ASSERT_TRUE(window->move_and_wait(trash.center(), trash)) << "no menu item under the pointer";
  ASSERT_TRUE(window->click_until(trash.center(), [&](const RgbImage&) {
    return task_json().find("\"trashed\":\"" + testing::today_text() + "\"") != std::string::npos;
  })) << task_json();

  // The pane still shows the task, as screenshot mode shows it selected in the trash.
  const std::optional<RgbImage> trashed = screenshot("trashed.png", true);
  ASSERT_TRUE(trashed);
  ASSERT_TRUE(window->capture_until([&](const RgbImage& image) { return same_pane(image, *trashed); }));
  testing::write_png_rgb(testing::screen_artifact("task-actions-trashed.png"), *window->last());

  // The pane's menu offers "Delete permanently"; the confirmation deletes.
  Rect actions;
  Rect delete_item;
  Rect delete_label;
  Rect confirm;
  Rect confirm_label;
  {
    HeadlessWindow twin = layout(true);
    ASSERT_TRUE(twin.rect("Task actions", pane_fields_.min.x)) << "no actions button in the pane";
    actions = *twin.rect("Task actions", pane_fields_.min.x);
    twin.click(actions.center());
    ASSERT_TRUE(twin.rect("Delete permanently")) << "the pane's menu did not open";
    delete_item = *twin.rect("Delete permanently");
    ASSERT_TRUE(twin.text_rect_in("Delete permanently", delete_item));
    delete_label = *twin.text_rect_in("Delete permanently", delete_item);
    twin.click(delete_item.center());
    ASSERT_TRUE(twin.rect("Delete")) << "no confirmation";
    confirm = *twin.rect("Delete");
    ASSERT_TRUE(twin.text_rect_in("Delete", confirm));
    confirm_label = *twin.text_rect_in("Delete", confirm);
  }
  const RgbImage unconfirmed = *window->last();
  ASSERT_TRUE(window->click_until(actions.center(), testing::showing_text_at(delete_label))) << "no menu in the pane";
  ASSERT_TRUE(window->move_and_wait(delete_item.center(), delete_item)) << "no menu item under the pointer";
  ASSERT_TRUE(window->click_until(delete_item.center(), testing::showing_text_at(confirm_label))) << "no confirmation";
  ASSERT_TRUE(window->move_and_wait(confirm.center(), confirm)) << "no Delete under the pointer";
  ASSERT_TRUE(window->click_until(confirm.center(), [&](const RgbImage&) { return task_json().empty(); }))
      << task_json();
  // A deletion the owner confirmed after the window's short wait leaves the confirmation
  // open: Escape closes it then.
  ASSERT_TRUE(window->close_saved_editor(unconfirmed)) << "the confirmation stayed open";

  // Ctrl+Z, taken in (the Inbox row's hover shows after it), then a change of the window's
  // own that the owner stores after anything the key sent: nothing came back.
  window->key("ctrl+z");
  ASSERT_TRUE(window->move_and_wait(inbox.center(), inbox)) << "the window took no input after Ctrl+Z";
  ASSERT_TRUE(round_trip(*window, projects)) << "the Projects section was not folded at the owner";
  EXPECT_TRUE(task_json().empty()) << task_json();
  const auto found = profile_.quenmark({"--json", "task", "find", "letter"});
  ASSERT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(found.out.find(kTitle), std::string::npos) << found.out;
}

}  // namespace
}  // namespace planner::workspace
