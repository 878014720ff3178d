// Backups in the window on a display of its own, against a real owner: "Save backup" to a
// new path writes the shown plan, a second save to it leaves the file alone, and "Open
// backup" of it with "Restore" gives the owner the saved plan back. Places are found in the
// window's pixels: the cards by their fill, the path field and buttons below the header.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "local/profile/profile_loading.h"
#include "tests/support/owner_processes.h"
#include "tests/support/temporary_directory.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_profile.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/testing/x11_tools.h"
#include "workspace/testing/xvfb_display.h"
#include "workspace/theme/palette.h"

namespace planner::workspace {
namespace {

using testing::RgbImage;

std::uint32_t packed(Color colour) {
  return static_cast<std::uint32_t>(colour.r) << 16 | static_cast<std::uint32_t>(colour.g) << 8 | colour.b;
}

const Palette kNord = build_palette(Appearance::Nord, Accent::Theme);

struct PixelRun {
  int first = 0;
  int last = -1;
  int centre() const { return (first + last) / 2; }
};

// The runs of `colour` down column `x` from row `from`.
std::vector<PixelRun> runs_down(const RgbImage& image, int x, int from, std::uint32_t colour) {
  std::vector<PixelRun> runs;
  for (int y = from; y < static_cast<int>(image.height); ++y) {
    const bool in = image.pixel(static_cast<std::size_t>(x), static_cast<std::size_t>(y)) == colour;
    if (in && (runs.empty() || runs.back().last != y - 1)) runs.push_back(PixelRun{y, y});
    if (in) runs.back().last = y;
  }
  return runs;
}

// The runs of anything but `colour` along row `y` between columns `from` and `to`.
std::vector<PixelRun> runs_across_unlike(const RgbImage& image, int y, int from, int to, std::uint32_t colour) {
  std::vector<PixelRun> runs;
  for (int x = from; x < to; ++x) {
    const bool in = image.pixel(static_cast<std::size_t>(x), static_cast<std::size_t>(y)) != colour;
    if (in && (runs.empty() || runs.back().last != x - 1)) runs.push_back(PixelRun{x, x});
    if (in) runs.back().last = x;
  }
  return runs;
}

class BackupWindow : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    if (HasFatalFailure()) return;
    const auto made = testing::run_program_with(planner::testing::built_program_path("screen_fixture"),
                                                {testing::today_text(), profile_.profile()}, {});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  void click(int x, int y) const { OwnerWindowTest::click(window_, x, y); }
  std::optional<RgbImage> capture() const { return testing::capture_window(*testing::screen_display(), window_); }
  // Captures until `holds` is true of the window (at most 10 s); the last capture.
  std::optional<RgbImage> capture_until(const std::function<bool(const RgbImage&)>& holds) const {
    std::optional<RgbImage> last;
    planner::testing::eventually(
        [&] {
          last = capture();
          return last && holds(*last);
        },
        std::chrono::seconds(10));
    return last;
  }

  planner::testing::TemporaryDirectory files_;
  std::string window_;
};

TEST_F(BackupWindow, SaveTwiceThenOpenAndRestore) {
  start_window({{"FERROWIN_APPEARANCE", "nord"}});
  if (HasFatalFailure()) return;
  const auto window = testing::find_window(*testing::screen_display(), "ferrowin");
  ASSERT_TRUE(window);
  window_ = *window;
  ASSERT_TRUE(planner::testing::eventually([&] { return profile_.owners().size() == 1; }));
  xdotool({"windowfocus", "--sync", window_});
  ASSERT_TRUE(
      capture_until([](const RgbImage& image) { return image.pixel(100, 700) == packed(kNord.background_alt); }));

  // The sidebar footer's Settings; the page's last card is Backup, whatever comes above it.
  click(187, 738);
  constexpr int kCardColumn = 700;
  std::optional<RgbImage> page = capture_until(
      [&](const RgbImage& image) { return runs_down(image, kCardColumn, 60, packed(kNord.surface)).size() >= 7; });
  ASSERT_TRUE(page);
  const PixelRun backup_card = runs_down(*page, kCardColumn, 60, packed(kNord.surface)).back();
  click(kCardColumn, backup_card.first + 20);

  // The path field opens below the header; the two buttons follow below it.
  constexpr int kFieldColumn = 400;
  page = capture_until([&](const RgbImage& image) {
    return !runs_down(image, kFieldColumn, backup_card.first, packed(kNord.input_background)).empty();
  });
  ASSERT_TRUE(page);
  const PixelRun field = runs_down(*page, kFieldColumn, backup_card.first, packed(kNord.input_background)).front();
  // The first row below the field that crosses two buttons, and their middle row.
  std::vector<PixelRun> buttons;
  int buttons_top = field.last + 6;
  for (; buttons_top < field.last + 40 && buttons.size() < 2; ++buttons_top)
    buttons = runs_across_unlike(*page, buttons_top, 285, 700, packed(kNord.surface));
  ASSERT_GE(buttons.size(), 2u) << "no Save and Open buttons below the field";
  const int buttons_y = buttons_top + 10;

  const std::string path = files_.file("plan.json");
  click(kFieldColumn, field.centre());
  xdotool({"type", "--delay", "20", path});

  // Save backup: the file holds the owner's plan as pretty JSON.
  click(buttons[0].centre(), buttons_y);
  ASSERT_TRUE(planner::testing::eventually([&] { return std::filesystem::exists(path); })) << "no backup written";
  const std::string first = planner::testing::read_file(path);
  EXPECT_NE(first.find("\n  \"tasks\""), std::string::npos);
  const std::optional<Plan> saved_plan = owner_plan();
  ASSERT_TRUE(saved_plan);
  EXPECT_EQ(read_plan_file(path).value(), *saved_plan);

  // Again to the same path: the window shows another status text, the file stays as it was
  // and no temporary file is left beside it.
  const std::optional<RgbImage> after_first = capture();
  ASSERT_TRUE(after_first);
  click(buttons[0].centre(), buttons_y);
  EXPECT_TRUE(capture_until([&](const RgbImage& image) { return image != *after_first; }));
  EXPECT_EQ(planner::testing::read_file(path), first);
  EXPECT_EQ(planner::testing::directory_entries(files_.path().string()), (std::set<std::string>{"plan.json"}));

  // A task added elsewhere; then Open backup and Restore give the owner the saved plan back.
  ASSERT_EQ(profile_.quenmark({"task", "add", "Added after the backup"}).status, 0);
  ASSERT_TRUE(planner::testing::eventually([&] {
    const auto plan = owner_plan();
    return plan && plan->tasks.size() == saved_plan->tasks.size() + 1;
  }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the window reads the change
  click(buttons[1].centre(), buttons_y);
  // The dialog's Restore is the one button in the accent colour over the dimmed window.
  int restore_x = 0;
  int restore_y = 0;
  const auto dialog = capture_until([&](const RgbImage& image) {
    std::size_t count = 0;
    std::size_t sum_x = 0;
    std::size_t sum_y = 0;
    for (std::size_t y = 100; y < image.height - 100; ++y)
      for (std::size_t x = 300; x < image.width - 100; ++x)
        if (image.pixel(x, y) == packed(kNord.accent)) {
          ++count;
          sum_x += x;
          sum_y += y;
        }
    if (count < 200) return false;
    restore_x = static_cast<int>(sum_x / count);
    restore_y = static_cast<int>(sum_y / count);
    return true;
  });
  ASSERT_TRUE(dialog && restore_y > 0) << "no Restore data dialog";
  testing::write_png_rgb(testing::screen_artifact("window-restore-data.png"), *dialog);
  click(restore_x, restore_y);
  Plan expected = *saved_plan;
  EXPECT_TRUE(planner::testing::eventually([&] {
    const auto plan = owner_plan();
    if (!plan) return false;
    Plan compared = *plan;
    compared.interface_scale = expected.interface_scale;
    compared.language = expected.language;
    return compared == expected;
  })) << "the owner does not hold the backup";
}

}  // namespace
}  // namespace planner::workspace
