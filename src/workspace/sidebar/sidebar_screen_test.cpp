// The sidebar's edits in window mode, against a real owner, driven with xdotool on a display
// of its own: the plan stores the navigation order and a hidden entry, and a restarted
// window shows the stored order.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "local/profile/profile_loading.h"
#include "tests/support/owner_processes.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_profile.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/testing/x11_tools.h"
#include "workspace/testing/xvfb_display.h"

namespace planner::workspace {
namespace {

using testing::RgbImage;

// Where the widgets of the fixture's window are, in window points (1366 × 768, the sidebar
// 245 wide, expanded).
constexpr int kEditMenuX = 184;
constexpr int kHeaderY = 25;
constexpr int kHandleX = 21;
constexpr int kSwitchX = 150;
constexpr int kFirstRowY = 73;  // the middle of the first edit-mode row
constexpr int kRowPitch = 39;

class Window {
 public:
  explicit Window(pid_t pid) : pid_(pid) {}
  ~Window() { stop(); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    planner::testing::wait_for_exit(pid_);
    pid_ = -1;
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_;
};

class SidebarWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::screen_display() != nullptr && testing::screen_display()->ok()) << "Xvfb did not start";
    const auto made = testing::run_program_with(planner::testing::built_program_path("screen_fixture"),
                                                {testing::today_text(), profile_.profile(), "english"}, {});
    ASSERT_EQ(made.status, 0) << made.err;
  }

  std::map<std::string, std::string> environment() const {
    return {{"DISPLAY", testing::screen_display()->name()},
            {"LOCALAPPDATA", profile_.data_folder()},
            {"LC_ALL", ""},
            {"LC_MESSAGES", ""},
            {"LANG", "en_GB.UTF-8"}};
  }
  pid_t start_window() const {
    return planner::testing::start_program(planner::testing::built_program_path("ferrowin"), {}, "/dev/null",
                                           environment());
  }
  void xdotool(const std::vector<std::string>& args) const {
    const auto run = testing::run_program_with("/usr/bin/xdotool", args, environment());
    ASSERT_EQ(run.status, 0) << run.err;
  }
  // The window, once it shows the plan (its picture has settled).
  std::string shown_window() const {
    const auto window = testing::find_window(*testing::screen_display(), "ferrowin");
    EXPECT_TRUE(window.has_value());
    std::optional<RgbImage> last;
    EXPECT_TRUE(planner::testing::eventually(
        [&] {
          const auto now = testing::capture_window(*testing::screen_display(), *window);
          const bool settled = now && last && *now == *last && !profile_.owners().empty();
          last = now;
          return settled;
        },
        std::chrono::seconds(20)));
    return window.value_or("");
  }
  void click(const std::string& window, int x, int y) const {
    xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
    xdotool({"click", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  void drag(const std::string& window, int x, int y, int to_x, int to_y) const {
    xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
    xdotool({"mousedown", "1"});
    for (int step = 1; step <= 8; ++step) {
      xdotool({"mousemove", "--window", window, std::to_string(x + (to_x - x) * step / 8),
               std::to_string(y + (to_y - y) * step / 8)});
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    xdotool({"mouseup", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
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

  testing::OwnerProfile profile_;
};

TEST_F(SidebarWindow, EditsOfTheNavigationAreStoredInThePlan) {
  const NavigationEntry board = NavigationEntry::of_item(NavigationItem::Board);
  auto window_process = std::make_unique<Window>(start_window());
  std::string window = shown_window();
  const auto before = testing::capture_window(*testing::screen_display(), window);
  ASSERT_TRUE(before);

  // Edit mode: drag Board (the fixture's seventh entry) above Today.
  click(window, kEditMenuX, kHeaderY);
  drag(window, kHandleX, kFirstRowY + 6 * kRowPitch, kHandleX + 40, kFirstRowY - 10);
  const Plan moved =
      stored_plan_when([&](const Plan& plan) { return plan.navigation_order.normalized_entries().front() == board; });
  EXPECT_EQ(moved.navigation_order.normalized_entries().front(), board);

  // Hide Inbox (now fourth: Board, Today, Upcoming, Inbox): its switch flips it.
  click(window, kSwitchX, kFirstRowY + 3 * kRowPitch);
  const Plan hidden = stored_plan_when(
      [](const Plan& plan) { return plan.navigation_order.hidden_items.contains(NavigationItem::Inbox); });
  EXPECT_TRUE(hidden.navigation_order.hidden_items.contains(NavigationItem::Inbox));

  // A new window shows the stored order: not what the first one showed.
  window_process->stop();
  window_process = std::make_unique<Window>(start_window());
  window = shown_window();
  const auto after = testing::capture_window(*testing::screen_display(), window);
  ASSERT_TRUE(after);
  testing::write_png_rgb(testing::screen_artifact("sidebar-window-after-restart.png"), *after);
  EXPECT_GT(testing::differing_pixels(*after, *before), 100u);
}

}  // namespace
}  // namespace planner::workspace
