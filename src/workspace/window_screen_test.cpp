// The built ferrowin on a display of its own (one Xvfb for the whole program): screenshot
// mode's files, and window mode against a real owner, compared pixel for pixel with
// screenshot mode.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "client/owner_client.h"
#include "tests/support/mapped_at_exit.h"
#include "tests/support/owner_processes.h"
#include "workspace/testing/child_process.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_profile.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/testing/x11_tools.h"
#include "workspace/testing/xvfb_display.h"
#include "workspace/theme/palette.h"

namespace planner::workspace {
namespace {

using testing::RgbImage;

using testing::today_text;

std::string artifact(const std::string& name) { return testing::screen_artifact(name); }

using testing::Child;

class Screen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::screen_display() != nullptr && testing::screen_display()->ok()) << "Xvfb did not start";
  }

  // The display, the profile's data folder and an English interface, plus `more`.
  std::map<std::string, std::string> environment(std::map<std::string, std::string> more = {}) const {
    std::map<std::string, std::string> env = {{"DISPLAY", testing::screen_display()->name()},
                                              {"LOCALAPPDATA", profile_.data_folder()},
                                              {"LC_ALL", ""},
                                              {"LC_MESSAGES", ""},
                                              {"LANG", "en_GB.UTF-8"}};
    for (auto& [name, value] : more) env[name] = value;
    return env;
  }
  // Starts window mode.
  pid_t start_window(std::map<std::string, std::string> more = {}) const {
    return planner::testing::start_program(planner::testing::built_program_path("ferrowin"), {}, "/dev/null",
                                           environment(more));
  }
  // Runs screenshot mode; its exit status.
  int screenshot(const std::string& path, std::map<std::string, std::string> more = {}) const {
    const auto run = testing::run_program_with(planner::testing::built_program_path("ferrowin"), {"--screenshot", path},
                                               environment(more));
    EXPECT_EQ(run.err, "");
    return run.status;
  }
  void write_fixture() const {
    const auto made = testing::run_program_with(planner::testing::built_program_path("screen_fixture"),
                                                {today_text(), profile_.profile()}, {});
    ASSERT_EQ(made.status, 0) << made.err;
  }

  testing::OwnerProfile profile_;
  planner::testing::TemporaryDirectory out_;
};

TEST_F(Screen, ScreenshotModeWritesTheWindowAsAnRgbaPng) {
  const std::string empty = out_.file("empty.png");
  ASSERT_EQ(screenshot(empty), 0) << "no workspace yet: the default plan";
  write_fixture();
  const std::string wide = out_.file("shots/inbox-nord-1366.png");
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(screenshot(wide, {{"FERROWIN_VIEW", "inbox"}}), 0);
  const auto took = std::chrono::steady_clock::now() - started;
  std::printf("screenshot mode, 120 frames at 1366x768: %lld ms\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
  const auto header = testing::read_png_header(wide);
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->width, 1366u);
  EXPECT_EQ(header->height, 768u);
  EXPECT_EQ(header->bit_depth, 8);
  EXPECT_EQ(header->colour_type, 6);
  EXPECT_EQ(header->interlace, 0);
  std::filesystem::copy_file(wide, artifact("inbox-nord-1366.png"), std::filesystem::copy_options::overwrite_existing);

  // FERROWIN_COMPACT set to nothing (through env, since an empty value here means unset).
  const std::string compact = out_.file("inbox-nord-510.png");
  const auto compact_run = testing::run_program_with(
      "/usr/bin/env", {"FERROWIN_COMPACT=", planner::testing::built_program_path("ferrowin"), "--screenshot", compact},
      environment({{"FERROWIN_VIEW", "inbox"}}));
  ASSERT_EQ(compact_run.status, 0) << compact_run.err;
  const auto small = testing::read_png_header(compact);
  ASSERT_TRUE(small.has_value());
  EXPECT_EQ(small->width, 510u);
  EXPECT_EQ(small->height, 500u);

  // An existing file is replaced.
  ASSERT_EQ(screenshot(compact, {{"FERROWIN_VIEW", "inbox"}}), 0);
  EXPECT_EQ(testing::read_png_header(compact)->width, 1366u);

  // A workspace that does not parse is still shown, with the reason.
  planner::testing::write_file(profile_.profile() + "/workspace.json", "{\"tasks\": [");
  const std::string broken = out_.file("broken.png");
  ASSERT_EQ(screenshot(broken), 0);
  const auto broken_pixels = testing::read_png_rgb(broken);
  const auto empty_pixels = testing::read_png_rgb(empty);
  ASSERT_TRUE(broken_pixels && empty_pixels);
  EXPECT_GT(testing::differing_pixels(*broken_pixels, *empty_pixels), 100u) << "the reason is shown";
  std::filesystem::copy_file(broken, artifact("unreadable-workspace.png"),
                             std::filesystem::copy_options::overwrite_existing);
}

TEST_F(Screen, ScreenshotModeOnAFullDiskKeepsTheOldFileAndSaysWhereAndWhy) {
  const std::string shot = out_.file("full/inbox.png");
  ASSERT_EQ(screenshot(shot), 0);
  const std::string before = planner::testing::read_file(shot);
  // Files may grow to 8 KiB (16 blocks of 512 bytes), far less than the window's PNG; the
  // shell's ignored SIGXFSZ makes a write past it fail instead of killing the program.
  const auto run = testing::run_program_with("/bin/sh",
                                             {"-c", "trap '' XFSZ && ulimit -f 16 && exec \"$0\" --screenshot \"$1\"",
                                              planner::testing::built_program_path("ferrowin"), shot},
                                             environment());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write " + shot + ": File too large"), std::string::npos) << run.err;
  EXPECT_TRUE(planner::testing::read_file(shot) == before) << "the old screenshot is untouched";
  EXPECT_EQ(planner::testing::directory_entries(out_.file("full")), (std::set<std::string>{"inbox.png"}));
}

// Captures the window until it looks like `expected` or `limit` passes; the last capture.
std::optional<RgbImage> capture_until(const std::string& window, const RgbImage& expected,
                                      std::chrono::milliseconds limit) {
  std::optional<RgbImage> last;
  planner::testing::eventually(
      [&] {
        last = testing::capture_window(*testing::screen_display(), window);
        return last && testing::visibly_differing_pixels(*last, expected) == 0;
      },
      limit);
  return last;
}

TEST_F(Screen, TheWindowFollowsTheOwnerAndLooksLikeScreenshotMode) {
  const Child window_process(start_window());
  ASSERT_GT(window_process.pid(), 0);
  const auto window = testing::find_window(*testing::screen_display(), "ferrowin");
  ASSERT_TRUE(window.has_value());
  EXPECT_NE(
      testing::window_property(*testing::screen_display(), *window, "WM_CLASS").find("\"ferrowin\", \"ferrowin\""),
      std::string::npos);
  EXPECT_NE(testing::window_property(*testing::screen_display(), *window, "_NET_WM_NAME").find("\"Quenmark\""),
            std::string::npos);

  // An owner was started for the profile, and it answers the command line.
  ASSERT_TRUE(planner::testing::eventually([&] { return profile_.owners().size() == 1; }));
  const auto inbox = profile_.quenmark({"--json", "inbox"});
  EXPECT_EQ(inbox.status, 0) << inbox.err;

  // Connected, the window shows what screenshot mode shows of the same profile.
  ASSERT_EQ(screenshot(out_.file("before.png")), 0);
  const auto before = testing::read_png_rgb(out_.file("before.png"));
  ASSERT_TRUE(before.has_value());
  const auto shown_before = capture_until(*window, *before, std::chrono::seconds(10));
  ASSERT_TRUE(shown_before.has_value());
  ASSERT_EQ(testing::visibly_differing_pixels(*shown_before, *before), 0u);
  // Only a window asked to count its frames publishes what it drew.
  EXPECT_FALSE(testing::cardinal_property(*testing::screen_display(), *window, "_FERROWIN_TASKS_DRAWN"));

  // A task added (and put on today, the window's view) from the command line appears.
  ASSERT_EQ(profile_.quenmark({"task", "add", "From the command line"}).status, 0);
  ASSERT_EQ(profile_.quenmark({"task", "schedule", "1", "--date", today_text()}).status, 0);
  // Another client also changes the interface scale, which the window's frame shows whatever
  // its regions draw.
  auto client = OwnerClient::open_at(profile_.profile(), planner::testing::built_program_path("ferrowin"));
  ASSERT_TRUE(client.ok());
  auto current = client->desktop();
  ASSERT_TRUE(current.ok());
  Plan scaled = current->value;
  scaled.interface_scale = 120;
  ASSERT_TRUE(client->save_snapshot(current->marker, scaled).ok());
  // How soon it shows is the benchmarks' matter; here only that the window follows it.
  std::optional<RgbImage> shown_after;
  ASSERT_TRUE(planner::testing::eventually(
      [&] {
        shown_after = testing::capture_window(*testing::screen_display(), *window);
        return shown_after && *shown_after != *before;
      },
      std::chrono::seconds(20)));
  ASSERT_EQ(screenshot(out_.file("after.png")), 0);
  const auto after = testing::read_png_rgb(out_.file("after.png"));
  ASSERT_TRUE(after.has_value());
  shown_after = capture_until(*window, *after, std::chrono::seconds(2));
  ASSERT_TRUE(shown_after.has_value());
  EXPECT_EQ(testing::visibly_differing_pixels(*shown_after, *after), 0u) << "window and screenshot mode differ";
  testing::write_png_rgb(artifact("window-after-command-line.png"), *shown_after);
  testing::write_png_rgb(artifact("screenshot-after-command-line.png"), *after);

  // The owner dies: the events thread starts a new one, and the plan stays shown.
  const auto killed = profile_.owners();
  for (const pid_t owner : killed) ::kill(owner, SIGKILL);
  const auto killed_at = std::chrono::steady_clock::now();
  ASSERT_TRUE(planner::testing::eventually([&] {
    const auto now_running = profile_.owners();
    return now_running.size() == 1 && !killed.contains(*now_running.begin());
  }));
  EXPECT_LT(std::chrono::steady_clock::now() - killed_at, std::chrono::seconds(2));
  // The status card may tell of the lost connection for its six seconds first.
  const auto shown_again = capture_until(*window, *after, std::chrono::seconds(10));
  ASSERT_TRUE(shown_again.has_value());
  EXPECT_EQ(testing::visibly_differing_pixels(*shown_again, *after), 0u);
}

// What the benchmarks wait on: a window that counts its frames also publishes how many tasks
// the plan its last frame drew holds, and it follows a change made elsewhere.
TEST_F(Screen, ACountingWindowPublishesTheTasksOfThePlanItDrew) {
  ASSERT_EQ(profile_.quenmark({"task", "add", "Before the window"}).status, 0);
  const Child window_process(start_window({{"FERROWIN_FRAME_COUNT", "1"}}));
  ASSERT_GT(window_process.pid(), 0);
  const auto window = testing::find_window(*testing::screen_display(), "ferrowin");
  ASSERT_TRUE(window.has_value());
  const auto tasks_drawn = [&] {
    return testing::cardinal_property(*testing::screen_display(), *window, "_FERROWIN_TASKS_DRAWN");
  };
  EXPECT_TRUE(planner::testing::eventually([&] { return tasks_drawn() == 1ul; }, std::chrono::seconds(20)))
      << "published: " << tasks_drawn().value_or(0);

  ASSERT_EQ(profile_.quenmark({"task", "add", "From the command line"}).status, 0);
  EXPECT_TRUE(planner::testing::eventually([&] { return tasks_drawn() == 2ul; }, std::chrono::seconds(20)))
      << "published: " << tasks_drawn().value_or(0);
}

TEST_F(Screen, TheOwnerTheWindowStartsIsTheOwnerProgramWithoutTheWindowsLibraries) {
  const Child window_process(start_window());
  ASSERT_GT(window_process.pid(), 0);
  ASSERT_TRUE(testing::find_window(*testing::screen_display(), "ferrowin").has_value());
  // The owner is started as `ferrowin --local-owner DIR` and becomes the owner program; it
  // answers once it is that program.
  ASSERT_TRUE(planner::testing::eventually([&] { return profile_.owners().size() == 1; }));
  ASSERT_EQ(profile_.quenmark({"inbox"}).status, 0);
  const auto owners = profile_.owners();
  ASSERT_EQ(owners.size(), 1u);
  const pid_t owner = *owners.begin();
  const std::vector<std::string> args = planner::testing::process_arguments(owner);
  ASSERT_FALSE(args.empty());
  EXPECT_TRUE(args[0].ends_with("/quenmark-owner")) << args[0];
  const std::set<std::string> mapped = planner::testing::mapped_files_of(owner);
  EXPECT_TRUE(std::any_of(mapped.begin(), mapped.end(),
                          [](const std::string& file) { return file.ends_with("/quenmark-owner"); }));
  EXPECT_EQ(planner::testing::window_libraries(mapped), std::vector<std::string>{});
  // The window's own process maps them: the check sees what it looks for.
  EXPECT_NE(planner::testing::window_libraries(planner::testing::mapped_files_of(window_process.pid())),
            std::vector<std::string>{});
}

TEST_F(Screen, TheTitleFollowsARussianLocale) {
  const Child window_process(start_window({{"LANG", "ru_RU.UTF-8"}}));
  ASSERT_GT(window_process.pid(), 0);
  const auto window = testing::find_window(*testing::screen_display(), "ferrowin");
  ASSERT_TRUE(window.has_value());
  EXPECT_TRUE(planner::testing::eventually([&] {
    return testing::window_property(*testing::screen_display(), *window, "_NET_WM_NAME").find("\"Квенмарк\"") !=
           std::string::npos;
  }));
}

// Pixels of a button's fill in the default (nord) theme.
std::size_t button_pixels(const RgbImage& image) {
  const Color fill = build_palette(Appearance::Nord, Accent::Theme).fill_subtle;
  const std::uint32_t packed =
      static_cast<std::uint32_t>(fill.r) << 16 | static_cast<std::uint32_t>(fill.g) << 8 | fill.b;
  std::size_t count = 0;
  for (std::size_t y = 0; y < image.height; ++y)
    for (std::size_t x = 0; x < image.width; ++x)
      if (image.pixel(x, y) == packed) ++count;
  return count;
}

TEST_F(Screen, ALockedProfileShowsWhyAndRetryUntilItIsFree) {
  std::filesystem::create_directories(profile_.profile());
  std::optional<Child> holder;
  holder.emplace(planner::testing::start_program(
      "/usr/bin/flock", {"--exclusive", "--no-fork", profile_.profile() + "/workspace.lock", "sleep", "60"},
      "/dev/null"));
  ASSERT_GT(holder->pid(), 0);
  ASSERT_TRUE(
      planner::testing::eventually([&] { return std::filesystem::exists(profile_.profile() + "/workspace.lock"); }));

  const Child window_process(start_window());
  ASSERT_GT(window_process.pid(), 0);
  const auto window = testing::find_window(*testing::screen_display(), "ferrowin");
  ASSERT_TRUE(window.has_value());
  std::optional<RgbImage> unavailable;
  ASSERT_TRUE(planner::testing::eventually([&] {
    unavailable = testing::capture_window(*testing::screen_display(), *window);
    return unavailable && button_pixels(*unavailable) > 100;
  })) << "no Retry button";
  testing::write_png_rgb(artifact("workspace-unavailable.png"), *unavailable);

  holder.reset();
  const auto freed_at = std::chrono::steady_clock::now();
  // The retry finds the profile free and the window leaves the unavailable screen, timed
  // before the reference screenshot, whose own run takes as long as the machine is busy.
  ASSERT_TRUE(planner::testing::eventually(
      [&] {
        const auto now_shown = testing::capture_window(*testing::screen_display(), *window);
        return now_shown && *now_shown != *unavailable;
      },
      std::chrono::seconds(10)));
  EXPECT_LT(std::chrono::steady_clock::now() - freed_at, std::chrono::seconds(5));
  ASSERT_EQ(screenshot(out_.file("plan.png")), 0);
  const auto plan = testing::read_png_rgb(out_.file("plan.png"));
  ASSERT_TRUE(plan.has_value());
  const auto shown = capture_until(*window, *plan, std::chrono::seconds(10));
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(testing::visibly_differing_pixels(*shown, *plan), 0u);
}

}  // namespace
}  // namespace planner::workspace
