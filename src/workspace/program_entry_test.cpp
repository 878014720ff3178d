/*
 * Checks the desktop entry at two levels. The argument parser and the window options are called
 * directly, the latter with small environments written as lambdas. The built program is started as
 * a separate process to check its exit status, its output and the change into the owner program.
 * Those runs blank the display variables, so their results don't depend on the desktop the tests
 * run on.
 */
#include "workspace/program_entry.h"

#include <gtest/gtest.h>

#include "tests/support/mapped_at_exit.h"
#include "tests/support/owner_processes.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/owner_profile.h"

namespace planner::workspace {
namespace {

TEST(DesktopArguments, OnlyNothingOrScreenshotWithAPath) {
  LanguageScope english(Language::English);
  using Args = std::vector<std::string>;
  EXPECT_EQ(*parse_desktop_arguments(Args{}), std::nullopt);
  EXPECT_EQ(*parse_desktop_arguments(Args{"--screenshot", "out.png"}), "out.png");
  EXPECT_EQ(*parse_desktop_arguments(Args{"--screenshot", "dir with space/ä.png"}), "dir with space/ä.png");
  // The flag must match exactly, stand first and be an argument of its own. The last entry is one
  // empty argument, which is refused, unlike an empty list.
  const Args refused[] = {{"--SCREENSHOT", "x"}, {"--screenshot", ""},     {"--screenshot", "a", "b"},  {"--bogus"},
                          {"--screenshot"},      {"--screenshot=out.png"}, {"out.png", "--screenshot"}, {""}};
  for (const Args& args : refused) {
    auto parsed = parse_desktop_arguments(args);
    ASSERT_FALSE(parsed.ok()) << ::testing::PrintToString(args);
    EXPECT_EQ(parsed.error(), (AppError{AppError::Kind::InvalidInput, "Usage: --screenshot <file.png>"}));
  }
  LanguageScope russian(Language::Russian);
  EXPECT_EQ(parse_desktop_arguments(Args{"--bogus"}).error().message, "Использование: --screenshot <file.png>");
}

TEST(DesktopWindowOptions, CompactOnlyInScreenshotModeAndWhateverItsValue) {
  // This environment sets a single name, and to an empty string, because presence decides and not
  // the value.
  const Environment compact = [](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "FERROWIN_COMPACT") return "";
    return std::nullopt;
  };
  const Environment plain = [](const char*) -> std::optional<std::string> { return std::nullopt; };

  // Outside screenshot mode the variable changes nothing: the window opens at 1366 × 768, and 510
  // × 500 is merely its minimum size.
  const WindowOptions window = desktop_window_options(false, compact);
  EXPECT_EQ(window.width, 1366);
  EXPECT_EQ(window.height, 768);
  EXPECT_TRUE(window.focus_on_show);
  EXPECT_TRUE(window.vsync);
  EXPECT_FALSE(window.always_below);
  EXPECT_EQ(window.app_id, "ferrowin");
  EXPECT_EQ(window.min_width, 510);
  EXPECT_EQ(window.min_height, 500);

  const WindowOptions small = desktop_window_options(true, compact);
  EXPECT_EQ(small.width, 510);
  EXPECT_EQ(small.height, 500);
  EXPECT_FALSE(small.focus_on_show);
  EXPECT_FALSE(small.vsync);
  EXPECT_TRUE(small.always_below);
  // Screenshot mode without the variable keeps the normal width, so the compact size needs both
  // conditions.
  EXPECT_EQ(desktop_window_options(true, plain).width, 1366);
}

TEST(DesktopWindowOptions, TheFrameCountIsPublishedOnlyWhenTheVariableIsSet) {
  const Environment counting = [](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "FERROWIN_FRAME_COUNT") return "";
    return std::nullopt;
  };
  const Environment plain = [](const char*) -> std::optional<std::string> { return std::nullopt; };
  // Unlike the compact size, publishing the frame count does not depend on the mode.
  EXPECT_TRUE(desktop_window_options(false, counting).publish_frame_count);
  EXPECT_TRUE(desktop_window_options(true, counting).publish_frame_count);
  EXPECT_FALSE(desktop_window_options(false, plain).publish_frame_count);
}

// The built program without a display: nothing here may open a window.
TEST(DesktopProgram, RefusedCommandLinesAndOwnerModeExitOneWithADiagnostic) {
  // With LC_ALL and LC_MESSAGES blank, LANG decides the interface language; the Russian run below
  // changes nothing else.
  const std::map<std::string, std::string> no_display = {
      {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "en_GB.UTF-8"}};
  const std::string ferrowin = planner::testing::built_program_path("ferrowin");
  const std::vector<std::vector<std::string>> usage = {
      {"--SCREENSHOT", "x"}, {"--screenshot", ""}, {"--screenshot", "a", "b"}, {"--bogus"}};
  for (const auto& args : usage) {
    const auto run = testing::run_program_with(ferrowin, args, no_display);
    EXPECT_EQ(run.status, 1) << ::testing::PrintToString(args);
    EXPECT_TRUE(run.err.starts_with("Error: ")) << run.err;
    EXPECT_NE(run.err.find("Usage: --screenshot <file.png>"), std::string::npos) << run.err;
  }
  auto russian = no_display;
  russian["LANG"] = "ru_RU.UTF-8";
  const auto in_russian = testing::run_program_with(ferrowin, {"--bogus"}, russian);
  EXPECT_EQ(in_russian.status, 1);
  // The prefix stays English while the message after it follows the interface language.
  EXPECT_NE(in_russian.err.find("Error: "), std::string::npos);
  EXPECT_NE(in_russian.err.find("Использование: --screenshot <file.png>"), std::string::npos) << in_russian.err;

  // Without a directory the flag fails in owner mode, before the command line is parsed, so the
  // error is the owner's and not the usage text.
  const auto owner = testing::run_program_with(ferrowin, {"--local-owner"}, no_display);
  EXPECT_EQ(owner.status, 1);
  EXPECT_TRUE(owner.err.starts_with("Error: ")) << owner.err;
  EXPECT_NE(owner.err.find("expected owner profile directory"), std::string::npos) << owner.err;
  EXPECT_EQ(owner.out, "") << "no start-up reply";

  const auto window = testing::run_program_with(ferrowin, {}, no_display);
  EXPECT_EQ(window.status, 1) << "no display: an error, not a crash";
  EXPECT_TRUE(window.err.starts_with("Error: ")) << window.err;
}

// `ferrowin --local-owner DIR`, as a client starts an owner from the window, becomes the
// owner program: the process that outlives the window keeps none of its libraries.
TEST(DesktopProgram, OwnerModeBecomesTheOwnerProgramWithoutTheWindowsLibraries) {
  planner::testing::TemporaryDirectory home;
  const std::string profile = home.file("Ferrowin");
  // Declared after the temporary directory, so it is destroyed first, while the profile's
  // directory still exists.
  const planner::testing::OwnerReaper reaper(profile);
  const std::string out = home.file("owner-stdout");
  const pid_t owner = planner::testing::start_program(planner::testing::built_program_path("ferrowin"),
                                                      {"--local-owner", profile}, out, {{"DISPLAY", ""}});
  ASSERT_GT(owner, 0);
  // The start-up reply says it serves.
  const std::string ok = std::string("\x0b\0\0\0\0\0\0\0", 8) + R"({"Ok":null})";
  // The owner runs alongside the test, so its output is polled until the whole reply is there. The
  // reply is eight bytes holding 11 (0x0b), the length of {"Ok":null}, and then that text. The
  // explicit count of 8 keeps the zero bytes, at which a plain C string would end.
  ASSERT_TRUE(planner::testing::eventually([&] { return planner::testing::read_file(out) == ok; }))
      << planner::testing::read_file(out);
  // The process identifier is the one returned for ferrowin, yet its first argument now names the
  // owner program: the process was replaced in place and did not start a child.
  const std::vector<std::string> args = planner::testing::process_arguments(owner);
  ASSERT_EQ(args.size(), 3u);
  EXPECT_TRUE(args[0].ends_with("/quenmark-owner")) << args[0];
  EXPECT_EQ(args[1], "--local-owner");
  EXPECT_EQ(planner::testing::owners_of(profile), std::set<pid_t>{owner});
  const std::set<std::string> mapped = planner::testing::mapped_files_of(owner);
  // An empty set would let the library check below pass without proving anything.
  EXPECT_FALSE(mapped.empty());
  EXPECT_EQ(planner::testing::window_libraries(mapped), std::vector<std::string>{});
  // The owner is killed and then waited for, so it is gone before the temporary directory is
  // removed.
  reaper.kill_all();
  planner::testing::wait_for_exit(owner);
}

}  // namespace
}  // namespace planner::workspace
