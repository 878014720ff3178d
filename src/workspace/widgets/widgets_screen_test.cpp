// The probe's widgets and modal pages on a display of their own, in a dark and a light
// theme: the backdrop darkens what lies behind it by its alpha, and the menu sheet covers the
// whole window in the theme's background. Every shot is left in screen-test-output.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/support/temporary_directory.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_profile.h"
#include "workspace/testing/screen_shots.h"

namespace planner::workspace {
namespace {

struct Theme {
  const char* name;
  std::uint32_t background;
  int backdrop_alpha;  // of the dialogs' backdrop
};
constexpr Theme kThemes[] = {{"nord", 0x2E3440, 92}, {"catppuccin_latte", 0xEFF1F5, 52}};

std::string hover_script() {
  return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "tests" / "probe" /
          "scripts" / "widgets-hover.txt")
      .string();
}

// A colour seen through black at `alpha`, channel by channel.
std::uint32_t darkened(std::uint32_t colour, int alpha) {
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const double channel = static_cast<double>((colour >> shift) & 0xFF) * (255 - alpha) / 255;
    out |= static_cast<std::uint32_t>(std::lround(channel)) << shift;
  }
  return out;
}

::testing::AssertionResult within_one(std::uint32_t got, std::uint32_t want) {
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>((got >> shift) & 0xFF);
    const int b = static_cast<int>((want >> shift) & 0xFF);
    if (std::abs(a - b) > 1) return ::testing::AssertionFailure() << std::hex << got << " is not within 1 of " << want;
  }
  return ::testing::AssertionSuccess();
}

class WidgetsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::screen_display() != nullptr && testing::screen_display()->ok()) << "Xvfb did not start";
  }
  // Runs the probe on the page at the size and returns the shot kept as `name`.
  std::optional<testing::RgbImage> page(const char* page, const Theme& theme, int width, int height,
                                        const std::string& name) const {
    const std::string path = out_.file(name);
    const auto run = testing::run_program_with(
        planner::testing::built_program_path("ferrowin_probe"),
        {"--screenshot", path, "--page", page, "--size", std::to_string(width) + "x" + std::to_string(height),
         "--script", hover_script()},
        {{"DISPLAY", testing::screen_display()->name()}, {"FERROWIN_APPEARANCE", theme.name}});
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    auto image = testing::read_png_rgb(path);
    if (!image) return std::nullopt;
    EXPECT_EQ(image->width, static_cast<std::size_t>(width)) << name;
    EXPECT_EQ(image->height, static_cast<std::size_t>(height)) << name;
    std::filesystem::copy_file(path, testing::screen_artifact(name), std::filesystem::copy_options::overwrite_existing);
    return image;
  }

  planner::testing::TemporaryDirectory out_;
};

TEST_F(WidgetsScreen, WidgetsPageWideAndNarrow) {
  for (const Theme& theme : kThemes) {
    for (const auto& [width, height] : {std::pair{1366, 768}, std::pair{510, 500}}) {
      const std::string name = std::string("widgets-") + theme.name + "-" + std::to_string(width) + ".png";
      const auto image = page("widgets", theme, width, height, name);
      ASSERT_TRUE(image.has_value()) << name;
      EXPECT_EQ(image->pixel(static_cast<std::size_t>(width) - 6, static_cast<std::size_t>(height) - 6),
                theme.background)
          << name;
    }
  }
}

TEST_F(WidgetsScreen, DialogBackdropDarkensThePageByItsAlpha) {
  for (const Theme& theme : kThemes) {
    const std::string name = std::string("modal-") + theme.name + "-1366.png";
    const auto image = page("modal", theme, 1366, 768, name);
    ASSERT_TRUE(image.has_value()) << name;
    // The page's bare background, far from the dialog and its shadow.
    EXPECT_TRUE(within_one(image->pixel(1300, 740), darkened(theme.background, theme.backdrop_alpha))) << name;
    // The dialog itself is not dimmed: its middle is the style's window fill, not darker.
    EXPECT_NE(image->pixel(700, 400), darkened(theme.background, theme.backdrop_alpha)) << name;
  }
}

TEST_F(WidgetsScreen, MenuSheetCoversTheWindowInTheBackground) {
  for (const Theme& theme : kThemes) {
    const std::string name = std::string("modal-") + theme.name + "-510.png";
    const auto image = page("modal", theme, 510, 500, name);
    ASSERT_TRUE(image.has_value()) << name;
    // The corners, and a point where the page below shows its focus timer buttons.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{509, 0}, std::pair{0, 499}, std::pair{509, 499},
                               std::pair{38, 390}, std::pair{250, 300}})
      EXPECT_EQ(image->pixel(static_cast<std::size_t>(x), static_cast<std::size_t>(y)), theme.background)
          << name << " at " << x << "," << y;
  }
}

}  // namespace
}  // namespace planner::workspace
