// The task actions in the window on a display of its own, against a real owner: a row's
// right-click menu moves the selected task to the trash at the owner while the details pane
// keeps showing it; the pane's own menu then deletes it for good through the confirmation,
// and Ctrl+Z brings nothing back.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/date_text.h"
#include "model/plan.h"
#include "tests/support/owner_processes.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/testing/x11_tools.h"
#include "workspace/testing/xvfb_display.h"

namespace planner::workspace {
namespace {

using testing::RgbImage;

struct Box {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  bool empty() const { return right < left; }
};

// Where two images of one size differ inside the region (its right and bottom excluded).
Box difference_box(const RgbImage& a, const RgbImage& b, const Box& region) {
  Box box{100000, 100000, -1, -1};
  for (int y = region.top; y < region.bottom && y < static_cast<int>(a.height); ++y)
    for (int x = region.left; x < region.right && x < static_cast<int>(a.width); ++x)
      if (a.pixel(static_cast<std::size_t>(x), static_cast<std::size_t>(y)) !=
          b.pixel(static_cast<std::size_t>(x), static_cast<std::size_t>(y))) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

// At 1366 × 768: the details pane takes the right 369 points; its "Task actions" button sits
// in the bar at the bottom, and its menu opens above it with the last item just above the
// bar.
constexpr int kPaneLeft = 1366 - 369;
// The pane below its title row (the title's large font is drawn a little differently in a
// window than in screenshot mode).
constexpr Box kPaneFields{kPaneLeft, 100, 1366, 768};
// Left of the pane.
constexpr Box kLists{0, 0, kPaneLeft - 1, 768};
constexpr std::pair<int, int> kPaneActions{1079, 737};
constexpr std::pair<int, int> kPaneLastItem{1180, 700};
// A context menu's items, from the point of the right-click: 22 points below it, 36 apart.
constexpr int kFirstItemBelow = 22;
constexpr int kItemPitch = 36;

class TaskActionsWindow : public testing::OwnerWindowTest {
 protected:
  void write_plan() const {
    Plan plan;
    plan.language = Language::English;
    (void)plan.add_task("Post the letter", std::nullopt, *parse_date_text(testing::today_text()), false);
    OwnerWindowTest::write_plan(plan);
  }

  // Screenshot mode on the profile's plan as it is, with task 1 selected or not.
  std::optional<RgbImage> screenshot(const std::string& name, bool inspect) const {
    return OwnerWindowTest::screenshot(name, {{"FERROWIN_INSPECT", inspect ? "1" : ""}});
  }

  static bool same_pane(const RgbImage& a, const RgbImage& b) {
    return a.width == b.width && a.height == b.height && difference_box(a, b, kPaneFields).empty();
  }

  std::optional<RgbImage> capture() const { return testing::capture_window(*testing::screen_display(), window_); }

  std::string task_json() const { return OwnerWindowTest::task_json(1); }

  void xdotool(const std::vector<std::string>& args) const {
    const auto run =
        testing::run_program_with("/usr/bin/xdotool", args, {{"DISPLAY", testing::screen_display()->name()}});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  // The pointer rests on the point first, so that the widget there is hovered when pressed.
  void click(std::pair<int, int> at, const std::string& button = "1") const {
    xdotool({"mousemove", "--window", window_, std::to_string(at.first), std::to_string(at.second)});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    xdotool({"click", button});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }

  std::string window_;
};

TEST_F(TaskActionsWindow, TrashKeepsThePaneAndAPermanentDeletionCannotBeUndone) {
  write_plan();
  const std::optional<RgbImage> plain = screenshot("plain.png", false);
  const std::optional<RgbImage> inspected = screenshot("inspected.png", true);
  ASSERT_TRUE(plain && inspected);
  // The selected row's fill shows where the row is.
  const Box row = difference_box(*plain, *inspected, kLists);
  ASSERT_FALSE(row.empty());
  const std::pair<int, int> title{row.left + 60, row.top + 14};

  window_pid_ =
      planner::testing::start_program(planner::testing::built_program_path("ferrowin"), {}, "/dev/null", environment());
  ASSERT_GT(window_pid_, 0);
  const auto window = testing::find_window(*testing::screen_display(), "ferrowin");
  ASSERT_TRUE(window);
  window_ = *window;
  ASSERT_TRUE(planner::testing::eventually(
      [&] {
        const auto captured = capture();
        return captured && same_pane(*captured, *plain);
      },
      std::chrono::seconds(20)));

  // Select the task, then its context menu's last item: "Move to trash".
  click(title);
  ASSERT_TRUE(planner::testing::eventually(
      [&] {
        const auto captured = capture();
        return captured && same_pane(*captured, *inspected);
      },
      std::chrono::seconds(5)));
  click(title, "3");
  click({title.first + 60, title.second + kFirstItemBelow + 3 * kItemPitch});
  ASSERT_TRUE(planner::testing::eventually(
      [&] { return task_json().find("\"trashed\":\"" + testing::today_text() + "\"") != std::string::npos; },
      std::chrono::seconds(10)))
      << task_json();

  // The pane still shows the task, as screenshot mode shows it selected in the trash.
  const std::optional<RgbImage> trashed = screenshot("trashed.png", true);
  ASSERT_TRUE(trashed);
  std::optional<RgbImage> captured;
  ASSERT_TRUE(planner::testing::eventually(
      [&] {
        captured = capture();
        return captured && same_pane(*captured, *trashed);
      },
      std::chrono::seconds(5)));
  testing::write_png_rgb(testing::screen_artifact("task-actions-trashed.png"), *captured);

  // The pane's menu offers "Delete permanently" last; the confirmation deletes. Its Delete
  // stands where the window's own layout of the confirmation puts it.
  const testing::HeadlessWindow twin(profile_.data_folder(), {{"FERROWIN_INSPECT", "1"}},
                                     [](WorkspaceApp& app) { app.purge_candidate = 1; });
  const std::optional<Rect> confirm = twin.rect("Delete");
  ASSERT_TRUE(confirm);
  click(kPaneActions);
  click(kPaneLastItem);
  const Box button{static_cast<int>(confirm->min.x), static_cast<int>(confirm->min.y), static_cast<int>(confirm->max.x),
                   static_cast<int>(confirm->max.y)};
  std::optional<RgbImage> asked;
  ASSERT_TRUE(planner::testing::eventually(
      [&] {
        asked = capture();
        return asked && !difference_box(*asked, *captured, button).empty();
      },
      std::chrono::seconds(5)))
      << "no confirmation where the layout puts its Delete";
  testing::write_png_rgb(testing::screen_artifact("task-actions-confirm-delete.png"), *asked);
  click({static_cast<int>(confirm->center().x), static_cast<int>(confirm->center().y)});
  ASSERT_TRUE(planner::testing::eventually([&] { return task_json().empty(); }, std::chrono::seconds(10)))
      << task_json();

  xdotool({"key", "--window", window_, "ctrl+z"});
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_TRUE(task_json().empty()) << task_json();
  const auto found = profile_.quenmark({"--json", "task", "find", "letter"});
  ASSERT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(found.out.find("Post the letter"), std::string::npos) << found.out;
}

}  // namespace
}  // namespace planner::workspace
