// The window's frame on a display of its own: the panels at the widths where they come and
// go, the task editor's modal over the panels, a workspace that cannot be read, and window
// mode driven with real key presses against a real owner. Every shot is left in
// screen-test-output.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "profile/profile_loading.h"
#include "tests/support/owner_processes.h"
#include "tests/support/temporary_directory.h"
#include "workspace/planning/frame_layout.h"
#include "workspace/testing/child_process.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_profile.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/testing/x11_tools.h"

namespace planner::workspace {
namespace {

struct Theme {
  const char* name;
  std::uint32_t background;
  std::uint32_t background_alt;
  std::uint32_t surface;
  int backdrop_alpha;
};
constexpr Theme kNord{"nord", 0x2E3440, 0x272C36, 0x3B4252, 92};
constexpr Theme kLatte{"catppuccin_latte", 0xEFF1F5, 0xE6E9EF, 0xF7F8FB, 52};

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

class FrameScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::screen_display() != nullptr && testing::screen_display()->ok()) << "Xvfb did not start";
  }

  std::map<std::string, std::string> environment(std::map<std::string, std::string> more = {}) const {
    std::map<std::string, std::string> env = {{"DISPLAY", testing::screen_display()->name()},
                                              {"LOCALAPPDATA", profile_.data_folder()},
                                              {"LC_ALL", ""},
                                              {"LC_MESSAGES", ""},
                                              {"LANG", "en_GB.UTF-8"}};
    for (auto& [name, value] : more) env[name] = value;
    return env;
  }
  // Runs `program --screenshot` with `arguments`, keeps the shot as `name` and returns it.
  std::optional<testing::RgbImage> shot(const std::string& program, std::vector<std::string> arguments,
                                        const std::string& name, std::map<std::string, std::string> more = {}) const {
    const std::string path = out_.file(name);
    arguments.insert(arguments.begin(), {"--screenshot", path});
    const auto run =
        testing::run_program_with(planner::testing::built_program_path(program), arguments, environment(more));
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    auto image = testing::read_png_rgb(path);
    if (image)
      std::filesystem::copy_file(path, testing::screen_artifact(name),
                                 std::filesystem::copy_options::overwrite_existing);
    return image;
  }
  std::optional<testing::RgbImage> sized(int width, int height) const {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    return shot("ferrowin_probe", {"--size", size}, "frame-nord-" + std::to_string(width) + ".png",
                {{"FERROWIN_APPEARANCE", "nord"}});
  }
  void write_fixture() const {
    const auto made = testing::run_program_with(planner::testing::built_program_path("screen_fixture"),
                                                {testing::today_text(), profile_.profile()}, {});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  std::string workspace_file() const { return profile_.profile() + "/workspace.json"; }

  testing::OwnerProfile profile_;
  planner::testing::TemporaryDirectory out_;
};

TEST_F(FrameScreen, TheSidebarFrom760AndTheBottomBarBelow) {
  const auto wide = sized(760, 600);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->pixel(100, 300), kNord.background_alt);  // sidebar
  EXPECT_EQ(wide->pixel(300, 596), kNord.background);      // no bottom bar
  const auto narrow = sized(759, 600);
  ASSERT_TRUE(narrow);
  EXPECT_EQ(narrow->pixel(100, 300), kNord.background);
  EXPECT_EQ(narrow->pixel(3, 597), kNord.background_alt);  // the bottom bar's margin
  EXPECT_EQ(narrow->pixel(3, 600 - 65), kNord.background);
}

TEST_F(FrameScreen, TheDetailsPaneFrom680) {
  // The pane is 260 wide at these widths.
  const auto shown = sized(680, 600);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->pixel(680 - 100, 300), kNord.surface);
  EXPECT_EQ(shown->pixel(680 - 300, 300), kNord.background);
  const auto hidden = sized(679, 600);
  ASSERT_TRUE(hidden);
  EXPECT_EQ(hidden->pixel(679 - 100, 300), kNord.background);
}

TEST_F(FrameScreen, TheTaskEditorsModalOverThePanels) {
  write_fixture();
  const auto plan = read_plan_file(workspace_file());
  ASSERT_TRUE(plan.ok());
  std::optional<RecordId> task, event;
  for (const Task& t : plan->tasks) {
    if (t.trashed || t.archived) continue;
    if (t.event && !event) event = t.id;
    if (!t.event && !task) task = t.id;
  }
  ASSERT_TRUE(task && event);
  for (const auto& [id, theme] : {std::pair{*task, kNord}, std::pair{*event, kLatte}}) {
    const std::string name = std::string("edit-") + (id == *task ? "task-" : "event-") + theme.name + "-1366.png";
    const auto image =
        shot("ferrowin", {}, name,
             {{"FERROWIN_EDIT", std::to_string(id)}, {"FERROWIN_APPEARANCE", theme.name}, {"FERROWIN_VIEW", "inbox"}});
    ASSERT_TRUE(image) << name;
    EXPECT_TRUE(within_one(image->pixel(100, 740), darkened(theme.background_alt, theme.backdrop_alpha))) << name;
    EXPECT_TRUE(within_one(image->pixel(1366 - 100, 740), darkened(theme.surface, theme.backdrop_alpha))) << name;
    EXPECT_NE(image->pixel(683, 384), darkened(theme.background, theme.backdrop_alpha)) << name;
  }
}

TEST_F(FrameScreen, AnUnreadableWorkspaceShowsWhyInTheStatusCard) {
  std::filesystem::create_directories(profile_.profile());
  planner::testing::write_file(workspace_file(), "{ not a plan");
  const auto image = shot("ferrowin", {}, "unreadable-nord-1366.png", {{"FERROWIN_APPEARANCE", "nord"}});
  ASSERT_TRUE(image);
  // The card stands at the bottom centre, its lower edge 68 above the window's.
  EXPECT_EQ(image->pixel(683, 768 - 68 - 3), kNord.surface);
  EXPECT_EQ(image->pixel(683, 768 - 60), kNord.background);
}

// Window mode: the keys act on a real window whose owner stores the interface scale.
class FrameWindow : public FrameScreen {
 protected:
  void key(const std::string& window, const std::string& keys) {
    const auto run = testing::run_program_with("/usr/bin/xdotool", {"key", "--window", window, keys},
                                               {{"DISPLAY", testing::screen_display()->name()}});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  std::optional<std::uint16_t> stored_scale() const {
    const auto plan = read_plan_file(workspace_file());
    return plan.ok() ? std::optional(plan->interface_scale) : std::nullopt;
  }
  bool capture_until(const std::string& window, const std::function<bool(const testing::RgbImage&)>& holds,
                     std::chrono::milliseconds within = std::chrono::seconds(10)) {
    return planner::testing::eventually(
        [&] {
          last_ = testing::capture_window(*testing::screen_display(), window);
          return last_ && holds(*last_);
        },
        within);
  }
  // Presses the keys again while the window does not show their effect: on a busy machine
  // keys that reach one frame together act as one, so a key right after another may be lost.
  bool press_until(const std::string& window, const std::vector<std::string>& keys,
                   const std::function<bool(const testing::RgbImage&)>& holds) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      for (const std::string& each : keys) key(window, each);
      if (capture_until(window, holds, std::chrono::seconds(3))) return true;
    }
    return false;
  }

  std::optional<testing::RgbImage> last_;
};

TEST_F(FrameWindow, ZoomAndShortcutKeys) {
  const testing::Child window_process(planner::testing::start_program(
      planner::testing::built_program_path("ferrowin"), {}, "/dev/null",
      environment({{"FERROWIN_APPEARANCE", "nord"}, {testing::kFrameCountVariable, "1"}})));
  ASSERT_GT(window_process.pid(), 0);
  const auto window = testing::find_window(*testing::screen_display(), "ferrowin");
  ASSERT_TRUE(window);
  ASSERT_TRUE(planner::testing::eventually([&] { return profile_.owners().size() == 1; }));
  (void)testing::run_program_with("/usr/bin/xdotool", {"windowfocus", "--sync", *window},
                                  {{"DISPLAY", testing::screen_display()->name()}});
  // At 100 % the sidebar ends near x 246; at 130 % it is 220 points, 286 pixels, wide.
  ASSERT_TRUE(capture_until(*window, [](const auto& image) { return image.pixel(100, 700) == kNord.background_alt; }));
  EXPECT_EQ(last_->pixel(265, 700), kNord.background);

  // Presses that reach one frame together count once, so each waits for its step.
  for (const int step : {110, 120, 130}) {
    key(*window, "ctrl+equal");
    EXPECT_TRUE(planner::testing::eventually([&] { return stored_scale() == step; })) << step;
  }
  EXPECT_TRUE(capture_until(*window, [](const auto& image) { return image.pixel(265, 700) == kNord.background_alt; }));
  testing::write_png_rgb(testing::screen_artifact("window-zoom-130.png"), *last_);
  // 130 % is the largest: one more step changes nothing, neither the stored scale nor the
  // window, once it has drawn the frames that took the key in and the one after.
  {
    const testing::DrivenWindow driven(window_process.pid());
    ASSERT_TRUE(driven.ok() && driven.frames_drawn()) << "the window does not count its frames";
    driven.key("ctrl+equal");
    EXPECT_TRUE(driven.wait_frames(3));
  }
  EXPECT_EQ(stored_scale(), 130);
  EXPECT_TRUE(capture_until(*window, [](const auto& image) { return image.pixel(300, 700) == kNord.background; }))
      << "the sidebar grew past 130 %";
  key(*window, "ctrl+0");
  EXPECT_TRUE(planner::testing::eventually([&] { return stored_scale() == 100; }));
  ASSERT_TRUE(capture_until(*window, [](const auto& image) { return image.pixel(265, 700) == kNord.background; }));

  // Search has no quick-add strip at the window's foot; the Inbox has (its card probed right
  // of its Add button, clear of the field).
  FrameLayoutInput inbox;
  inbox.window = {1366, 768};
  inbox.view = ViewKind::Inbox;
  const std::optional<Rect> strip = frame_layout(inbox).quick_add_strip;
  ASSERT_TRUE(strip);
  const auto card_x = static_cast<std::size_t>(strip->max.x - kQuickAddStripMargin.right - 12);
  const auto card_y = static_cast<std::size_t>(strip->center().y);
  const auto card = [&](const testing::RgbImage& image) { return image.pixel(card_x, card_y) == kNord.surface; };
  ASSERT_TRUE(card(*last_));
  key(*window, "ctrl+f");
  EXPECT_TRUE(capture_until(*window, [&](const auto& image) { return !card(image); }));
  // Escape makes the search field let go of the keyboard; the field may take it only after
  // the first Escape arrived, so both keys go again while the Inbox does not show.
  EXPECT_TRUE(press_until(*window, {"Escape", "alt+1"}, card));

  // Space in Today opens the editor's modal over the panels; Escape closes it. Today is
  // shown once its sidebar row has the selection's tint.
  constexpr std::uint32_t kSelectedRow = 0x40505D;
  ASSERT_TRUE(press_until(*window, {"alt+2"}, [](const auto& image) { return image.pixel(150, 117) == kSelectedRow; }));
  const std::uint32_t dimmed = darkened(kNord.background_alt, kNord.backdrop_alpha);
  EXPECT_TRUE(
      press_until(*window, {"space"}, [&](const auto& image) { return within_one(image.pixel(100, 740), dimmed); }));
  testing::write_png_rgb(testing::screen_artifact("window-new-task.png"), *last_);
  key(*window, "Escape");
  EXPECT_TRUE(capture_until(*window, [](const auto& image) { return image.pixel(100, 740) == kNord.background_alt; }));
}

}  // namespace
}  // namespace planner::workspace
