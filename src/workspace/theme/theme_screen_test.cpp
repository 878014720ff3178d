// The themes on a display of their own (one Xvfb for the whole program): the inbox in each
// theme and alias through FERROWIN_APPEARANCE, a Russian plan, and the probe's icon and
// swatch pages. Every shot is left in screen-test-output for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/support/temporary_directory.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_profile.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/testing/xvfb_display.h"

namespace planner::workspace {
namespace {

// A point of the window that only the panel's background covers.
constexpr std::size_t kProbeX = 683;
constexpr std::size_t kProbeY = 700;

class ThemeScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::screen_display() != nullptr && testing::screen_display()->ok()) << "Xvfb did not start";
  }

  std::map<std::string, std::string> environment(std::map<std::string, std::string> more) const {
    std::map<std::string, std::string> env = {{"DISPLAY", testing::screen_display()->name()},
                                              {"LOCALAPPDATA", data_.path()},
                                              {"LC_ALL", ""},
                                              {"LC_MESSAGES", ""},
                                              {"LANG", "en_GB.UTF-8"}};
    for (auto& [name, value] : more) env[name] = value;
    return env;
  }
  void write_fixture(const std::string& language) const {
    const auto made = testing::run_program_with(planner::testing::built_program_path("screen_fixture"),
                                                {testing::today_text(), data_.file("Ferrowin"), language}, {});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  // Runs a program that writes a 1366 × 768 shot, keeps it as `name` and returns its pixels.
  std::optional<testing::RgbImage> shot(const std::string& program, std::vector<std::string> args,
                                        const std::string& name, std::map<std::string, std::string> env) const {
    const std::string path = out_.file(name);
    args.insert(args.begin(), {"--screenshot", path});
    const auto run =
        testing::run_program_with(planner::testing::built_program_path(program), args, environment(std::move(env)));
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    const auto header = testing::read_png_header(path);
    if (!header) return std::nullopt;
    EXPECT_EQ(header->width, 1366u) << name;
    EXPECT_EQ(header->height, 768u) << name;
    std::filesystem::copy_file(path, testing::screen_artifact(name), std::filesystem::copy_options::overwrite_existing);
    return testing::read_png_rgb(path);
  }

  planner::testing::TemporaryDirectory data_;
  planner::testing::TemporaryDirectory out_;
};

struct ThemeShot {
  const char* name;  // FERROWIN_APPEARANCE and the shot's name
  std::uint32_t background;
};

constexpr ThemeShot kThemes[] = {
    {"nord", 0x2E3440},
    {"dracula", 0x282A36},
    {"catppuccin_mocha", 0x1E1E2E},
    {"catppuccin_latte", 0xEFF1F5},
    {"tokyo_night", 0x1A1B26},
    {"gruvbox_dark", 0x282828},
    {"solarized_light", 0xFDF6E3},
    {"light", 0xEFF1F5},
    {"sepia", 0xFDF6E3},
};

TEST_F(ThemeScreen, InboxInEveryThemeAndAlias) {
  write_fixture("english");
  for (const ThemeShot& theme : kThemes) {
    const std::string name = std::string("inbox-") + theme.name + "-1366.png";
    const auto image = shot("ferrowin", {}, name, {{"FERROWIN_VIEW", "inbox"}, {"FERROWIN_APPEARANCE", theme.name}});
    ASSERT_TRUE(image.has_value()) << name;
    EXPECT_EQ(image->pixel(kProbeX, kProbeY), theme.background) << name;
  }
}

TEST_F(ThemeScreen, RussianPlanInNord) {
  write_fixture("russian");
  const auto image = shot("ferrowin", {}, "inbox-ru-nord-1366.png", {{"FERROWIN_VIEW", "inbox"}});
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->pixel(kProbeX, kProbeY), 0x2E3440u);
}

TEST_F(ThemeScreen, ProbePagesOfIconsAndSwatches) {
  const std::string script = (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
                              "tests" / "probe" / "scripts" / "icons-hover.txt")
                                 .string();
  struct Page {
    const char* page;
    const char* theme;
    std::uint32_t background;
    bool hover;
  };
  const Page pages[] = {
      {"icons", "nord", 0x2E3440, true},
      {"icons", "catppuccin_latte", 0xEFF1F5, true},
      {"swatches", "dracula", 0x282A36, false},
      {"swatches", "catppuccin_latte", 0xEFF1F5, false},
  };
  for (const Page& p : pages) {
    const std::string name = std::string(p.page) + "-" + p.theme + ".png";
    std::vector<std::string> args = {"--page", p.page, "--size", "1366x768"};
    if (p.hover) args.insert(args.end(), {"--script", script});
    const auto image = shot("ferrowin_probe", args, name, {{"FERROWIN_APPEARANCE", p.theme}});
    ASSERT_TRUE(image.has_value()) << name;
    EXPECT_EQ(image->pixel(1300, 740), p.background) << name;
    if (p.hover) {
      // The hovered button of the first row shows the subtle fill where the plain one does not.
      EXPECT_NE(image->pixel(181, 54), p.background) << name;
      EXPECT_EQ(image->pixel(109, 54), p.background) << name;
    }
  }
}

}  // namespace
}  // namespace planner::workspace
