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
#include "workspace/testing/headless_window.h"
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
  std::optional<std::uint16_t> stored_scale() const {
    const auto plan = read_plan_file(workspace_file());
    return plan.ok() ? std::optional(plan->interface_scale) : std::nullopt;
  }
};

// Where the sidebar ends, in the window's pixels, at `percent` zoom: the frame lays out the
// window's size in points.
float sidebar_edge(int percent) {
  const float scale = static_cast<float>(percent) / 100;
  FrameLayoutInput input;
  input.window = {1366 / scale, 768 / scale};
  const std::optional<Rect> sidebar = frame_layout(input).sidebar;
  return sidebar ? sidebar->max.x * scale : 0;
}

// The pixels on the row 700 just inside the sidebar's edge and just past it show the zoom.
bool sidebar_ends_at(const testing::RgbImage& image, int percent) {
  const float edge = sidebar_edge(percent);
  return image.pixel(static_cast<std::size_t>(edge - 20), 700) == kNord.background_alt &&
         image.pixel(static_cast<std::size_t>(edge + 14), 700) == kNord.background;
}

TEST_F(FrameWindow, ZoomAndShortcutKeys) {
  const testing::Child window_process(planner::testing::start_program(
      planner::testing::built_program_path("ferrowin"), {}, "/dev/null",
      environment({{"FERROWIN_APPEARANCE", "nord"}, {testing::kFrameCountVariable, "1"}})));
  ASSERT_GT(window_process.pid(), 0);
  testing::DrivenWindow window(window_process.pid());
  ASSERT_TRUE(window.ok());
  ASSERT_TRUE(planner::testing::eventually([&] { return profile_.owners().size() == 1; }));
  window.focus();
  ASSERT_TRUE(window.capture_until([](const auto& image) { return sidebar_ends_at(image, 100); }));

  // Each step is a save of its own, and an edit made while one is unanswered is refused:
  // each waits for the one before to be stored.
  for (const int step : {110, 120, 130}) {
    window.key("ctrl+equal");
    EXPECT_TRUE(planner::testing::eventually([&] { return stored_scale() == step; })) << step;
  }
  EXPECT_TRUE(window.capture_until([](const auto& image) { return sidebar_ends_at(image, 130); }));
  testing::write_png_rgb(testing::screen_artifact("window-zoom-130.png"), *window.last());
  // 130 % is the largest: one more step changes nothing, neither the stored scale nor the
  // window, once it has drawn the frames that took the key in and the one after.
  ASSERT_TRUE(window.frames_drawn()) << "the window does not count its frames";
  window.key("ctrl+equal");
  EXPECT_TRUE(window.wait_frames(3));
  EXPECT_EQ(stored_scale(), 130);
  EXPECT_TRUE(window.capture_until([](const auto& image) { return sidebar_ends_at(image, 130); }))
      << "the sidebar grew past 130 %";
  window.key("ctrl+0");
  EXPECT_TRUE(planner::testing::eventually([&] { return stored_scale() == 100; }));
  ASSERT_TRUE(window.capture_until([](const auto& image) { return sidebar_ends_at(image, 100); }));

  // The window's own layout of the same plan: the Today entry of the sidebar.
  const testing::HeadlessWindow layout(profile_.data_folder(), {{"FERROWIN_APPEARANCE", "nord"}});
  const std::optional<Rect> today_entry = layout.sidebar_rect("Today");
  ASSERT_TRUE(today_entry);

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
  window.key("alt+1");
  ASSERT_TRUE(window.capture_until(card));
  window.key("ctrl+f");
  EXPECT_TRUE(window.capture_until([&](const auto& image) { return !card(image); }));
  // Escape makes the search field let go of the keyboard; the next key then reaches the
  // window's shortcuts.
  window.key("Escape");
  window.key("alt+1");
  EXPECT_TRUE(window.capture_until(card));

  // Space in Today opens the editor's modal over the panels; Escape closes it. Today is
  // shown once its sidebar entry has the selection's tint (the pointer is off the window, so
  // no entry is hovered).
  const auto x = static_cast<std::size_t>(today_entry->min.x + 4);
  const auto y = static_cast<std::size_t>(today_entry->center().y);
  window.park();
  window.key("alt+2");
  ASSERT_TRUE(window.capture_until([&](const auto& image) { return image.pixel(x, y) != kNord.background_alt; }));
  const std::uint32_t dimmed = darkened(kNord.background_alt, kNord.backdrop_alpha);
  window.key("space");
  EXPECT_TRUE(window.capture_until([&](const auto& image) { return within_one(image.pixel(100, 740), dimmed); }));
  testing::write_png_rgb(testing::screen_artifact("window-new-task.png"), *window.last());
  window.key("Escape");
  EXPECT_TRUE(window.capture_until([](const auto& image) { return image.pixel(100, 740) == kNord.background_alt; }));
}

}  // namespace
}  // namespace planner::workspace
