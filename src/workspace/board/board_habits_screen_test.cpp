// The habits grid and the board in the window on a display of its own, against a real
// owner: clicks on today's cell of a habit store done, partial and unmarked there, and a
// card dragged into Done completes its task there.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "local/client/owner_client.h"
#include "tests/support/owner_processes.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/owner_profile.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/testing/x11_tools.h"
#include "workspace/testing/xvfb_display.h"
#include "workspace/theme/palette.h"

namespace planner::workspace {
namespace {

class BoardHabitsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::screen_display() != nullptr && testing::screen_display()->ok()) << "Xvfb did not start";
    const auto made = testing::run_program_with(planner::testing::built_program_path("screen_fixture"),
                                                {testing::today_text(), profile_.profile()}, {});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  void TearDown() override {
    if (window_pid_ > 0) {
      ::kill(window_pid_, SIGKILL);
      planner::testing::wait_for_exit(window_pid_);
    }
  }

  std::optional<Plan> owner_plan() const {
    auto client = OwnerClient::open_at(profile_.profile(), planner::testing::built_program_path("ferrowin"));
    if (!client.ok()) return std::nullopt;
    auto current = client->desktop();
    if (!current.ok()) return std::nullopt;
    return current->value;
  }
  void xdotool(std::vector<std::string> args) const {
    const auto run = testing::run_program_with("/usr/bin/xdotool", std::move(args),
                                               {{"DISPLAY", testing::screen_display()->name()}});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  void click(int x, int y) const {
    xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y), "click", "1"});
    testing::screen_display()->park_pointer();
  }

  // The middle of the run of today's tint across the grid's header, in window pixels; 0 when
  // the window shows none.
  int today_column_centre() const {
    const Color soft = build_palette(Appearance::Nord, Accent::Theme).accent_soft;
    const std::uint32_t tint =
        static_cast<std::uint32_t>(soft.r) << 16 | static_cast<std::uint32_t>(soft.g) << 8 | soft.b;
    const auto image = testing::capture_window(*testing::screen_display(), window_);
    if (!image || image->height <= kTodayHeaderRow) return 0;
    std::size_t first = 0;
    std::size_t count = 0;
    for (std::size_t x = 0; x < image->width; ++x) {
      if (image->pixel(x, kTodayHeaderRow) != tint) continue;
      if (count == 0) first = x;
      ++count;
    }
    return count == 0 ? 0 : static_cast<int>(first + count / 2);
  }
  static constexpr std::size_t kTodayHeaderRow = 135;

  testing::OwnerProfile profile_;
  pid_t window_pid_ = -1;
  std::string window_;
};

TEST_F(BoardHabitsWindow, TodaysHabitCellCyclesAndADropOnDoneCompletesAtTheOwner) {
  window_pid_ = planner::testing::start_program(planner::testing::built_program_path("ferrowin"), {}, "/dev/null",
                                                {{"DISPLAY", testing::screen_display()->name()},
                                                 {"LOCALAPPDATA", profile_.data_folder()},
                                                 {"LC_ALL", ""},
                                                 {"LC_MESSAGES", ""},
                                                 {"LANG", "en_GB.UTF-8"},
                                                 {"FERROWIN_APPEARANCE", "nord"}});
  ASSERT_GT(window_pid_, 0);
  const auto window = testing::find_window(*testing::screen_display(), "ferrowin");
  ASSERT_TRUE(window);
  window_ = *window;
  ASSERT_TRUE(planner::testing::eventually([&] { return profile_.owners().size() == 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  // The sidebar's Habits, then today's cell of the first habit (the grid's last column):
  // each click adds a mark to the habit's sets or takes them away at the owner.
  click(62, 432);
  const auto marks = [&] {
    const auto plan = owner_plan();
    return plan && !plan->habits.empty() ? plan->habits.front().dates.size() + plan->habits.front().partial.size()
                                         : std::size_t{0};
  };
  const std::size_t before = marks();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // Today's column is tinted in the accent's soft colour from its header down; where it
  // stands depends on whether a habit is selected (its statistics panel narrows the grid).
  int today_x = 0;
  ASSERT_TRUE(planner::testing::eventually([&] {
    today_x = today_column_centre();
    return today_x > 0;
  })) << "no tinted column for today";
  click(today_x, 193);
  EXPECT_TRUE(planner::testing::eventually([&] { return marks() == before + 1; })) << "done";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  click(today_x, 193);
  EXPECT_TRUE(planner::testing::eventually([&] { return marks() == before + 2; })) << "partial";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  click(today_x, 193);
  EXPECT_TRUE(planner::testing::eventually([&] { return marks() == before; })) << "unmarked";

  // The Board: the first To do card dragged into Done is completed at the owner.
  click(61, 327);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  xdotool({"mousemove", "--window", window_, "365", "247", "mousedown", "1"});
  for (int step = 1; step <= 10; ++step)
    xdotool({"mousemove", "--window", window_, std::to_string(365 + step * 83), std::to_string(247 + step * 20)});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  xdotool({"mouseup", "1"});
  testing::screen_display()->park_pointer();
  EXPECT_TRUE(planner::testing::eventually([&] {
    const auto plan = owner_plan();
    if (!plan) return false;
    for (const Task& task : plan->tasks)
      if (task.title == "Сдать годовой отчёт") return task.completed;
    return false;
  })) << "completed by the drop";
}

}  // namespace
}  // namespace planner::workspace
