// The calendar probe pages (Month, Week, Day on a plan dated Friday 14 March 2025 at 10:00)
// on a display of their own, with pixels probed where the layout puts them: today's disc, a
// weekend cell, a High task's stripe, a 09:00 block without an estimate after the first
// scroll, and the current-time dot. Every shot is left in screen-test-output.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temporary_directory.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_profile.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/palette.h"

namespace planner::workspace {
namespace {

std::uint32_t hex(Color c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

std::string script(const char* name) {
  return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "tests" / "probe" /
          "scripts" / name)
      .string();
}

class CalendarScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::screen_display() != nullptr && testing::screen_display()->ok()) << "Xvfb did not start";
  }
  std::optional<testing::RgbImage> page(const char* page, const char* theme, int width, int height,
                                        const std::string& name, const char* script_name = nullptr) const {
    const std::string path = out_.file(name);
    std::vector<std::string> args = {"--screenshot", path, "--page", page, "--size",
                                     std::to_string(width) + "x" + std::to_string(height)};
    if (script_name != nullptr) {
      args.push_back("--script");
      args.push_back(script(script_name));
    }
    const auto run = testing::run_program_with(planner::testing::built_program_path("ferrowin_probe"), args,
                                               {{"DISPLAY", testing::screen_display()->name()},
                                                {"FERROWIN_APPEARANCE", theme},
                                                {"LANG", "en_GB.UTF-8"},
                                                {"LC_ALL", ""},
                                                {"LC_MESSAGES", ""}});
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    auto image = testing::read_png_rgb(path);
    if (!image) return std::nullopt;
    std::filesystem::copy_file(path, testing::screen_artifact(name), std::filesystem::copy_options::overwrite_existing);
    return image;
  }

  planner::testing::TemporaryDirectory out_;
};

// The month grid of the page at 1366 × 768: cells 188 wide from x 16 and 107 high from y 93,
// 3 apart.
constexpr float kCellLeft = 16;
constexpr float kCellTop = 93;
constexpr float kCellStep = 191;
constexpr float kRowStep = 110;

TEST_F(CalendarScreen, MonthShowsTodayWeekendsAndPriorities) {
  for (const auto& [theme, appearance] :
       {std::pair{"nord", Appearance::Nord}, std::pair{"catppuccin_latte", Appearance::CatppuccinLatte}}) {
    const std::string name = std::string("calendar-") + theme + "-1366.png";
    const auto image = page("calendar-month", theme, 1366, 768, name);
    ASSERT_TRUE(image.has_value()) << name;
    const Palette palette = build_palette(appearance, Accent::Theme);
    const auto at = [&](float x, float y) { return image->pixel(static_cast<std::size_t>(x), static_cast<std::size_t>(y)); };
    // Friday 14 March (row 2, column 4): the disc of radius 10 around the number at
    // (right − 14, top + 13), probed below the digits.
    const float right = kCellLeft + 4 * kCellStep + 188;
    const float top = kCellTop + 2 * kRowStep;
    EXPECT_EQ(at(right - 14, top + 13 + 8), hex(palette.accent)) << name;
    // Saturday 8 March (row 1, column 5), empty: the second background.
    EXPECT_EQ(at(kCellLeft + 5 * kCellStep + 40, kCellTop + kRowStep + 80), hex(palette.background_alt)) << name;
    // Tuesday 18 March (row 3, column 1): the High task's chip, 26 below the cell's top, with
    // its stripe from 1 to 4 points in from the chip's left edge.
    const float chip_left = kCellLeft + kCellStep + 4;
    const float chip_top = kCellTop + 3 * kRowStep + 26;
    EXPECT_EQ(at(chip_left + 2, chip_top + 10), hex(palette.danger)) << name;
  }
  const auto narrow = page("calendar-month", "nord", 510, 500, "calendar-nord-510.png");
  ASSERT_TRUE(narrow.has_value());
}

TEST_F(CalendarScreen, WeekScrollsToAnHourBeforeWorkAndDrawsBlocksAndTheNowDot) {
  const auto image = page("calendar-week", "nord", 1366, 768, "calendar-week-nord-1366.png");
  ASSERT_TRUE(image.has_value());
  const Palette palette = build_palette(Appearance::Nord, Accent::Theme);
  // Header 50 from y 64, the all-day strip one chip high (27): the hours start at 141 with
  // 08:00 (464 points below midnight) at the top.
  const float midnight = 141 - 464;
  const float w = (1366 - 32 - 54 - 10) / 7.0f;
  const float friday = 16 + 54 + 4 * w;
  // The 09:00 task without an estimate fills 522 to 539 below midnight (probed right of its title).
  const auto at = [&](float x, float y) { return image->pixel(static_cast<std::size_t>(x), static_cast<std::size_t>(y)); };
  const std::uint32_t block = hex(mix_color(palette.surface, palette.text_faint, 0.2f));
  EXPECT_EQ(at(friday + w - 12, midnight + 524), block);
  EXPECT_EQ(at(friday + w - 12, midnight + 537), block);
  EXPECT_NE(at(friday + w - 12, midnight + 542), block);
  // The current-time dot at 10:00 on today's column edge.
  EXPECT_EQ(at(friday, midnight + 10 * 58), hex(palette.danger));
}

TEST_F(CalendarScreen, DayFilterAndShortCellPopupShots) {
  ASSERT_TRUE(page("calendar-day", "catppuccin_latte", 1366, 768, "calendar-day-catppuccin_latte-1366.png"));
  const auto filter = page("calendar-month", "nord", 1366, 768, "calendar-filter-nord-1366.png", "calendar-filter.txt");
  ASSERT_TRUE(filter.has_value());
  const auto popup = page("calendar-month", "nord", 510, 330, "calendar-day-popup-nord-510.png", "calendar-day-popup.txt");
  ASSERT_TRUE(popup.has_value());
}

}  // namespace
}  // namespace planner::workspace
