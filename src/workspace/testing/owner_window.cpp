/*
 * Drives the built window as a separate process against a real owner on the shared test display. A
 * test puts a plan into the profile first, then takes a screenshot or starts the window, acts on
 * it through DrivenWindow or xdotool, and asks the owner what it holds now. The profile and
 * window_pid_ tie these steps together, and TearDown kills a window that is still running.
 */
#include "workspace/testing/owner_window.h"

#include <signal.h>

#include "client/owner_client.h"
#include "profile/profile_directory.h"
#include "profile/profile_identity.h"
#include "profile/profile_loading.h"
#include "tests/support/owner_processes.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/testing/xvfb_display.h"

namespace planner::workspace::testing {

void OwnerWindowTest::SetUp() {
  ASSERT_TRUE(screen_display() != nullptr && screen_display()->ok()) << "Xvfb did not start";
}

void OwnerWindowTest::TearDown() { stop_window(); }

// The pid is reset once the wait is over, so a second call, such as TearDown's after a test
// stopped the window itself, does nothing and cannot signal a process that was given the same
// number later.
void OwnerWindowTest::stop_window() {
  if (window_pid_ <= 0) return;
  ::kill(window_pid_, SIGKILL);
  planner::testing::wait_for_exit(window_pid_);
  window_pid_ = -1;
}

std::map<std::string, std::string> OwnerWindowTest::environment(const std::map<std::string, std::string>& more) const {
  // LC_ALL and LC_MESSAGES outrank LANG in the locale lookup, so they have to be listed too if
  // LANG is to decide the language.
  std::map<std::string, std::string> env = {{"DISPLAY", screen_display()->name()},
                                            {"LOCALAPPDATA", profile_.data_folder()},
                                            {"LC_ALL", ""},
                                            {"LC_MESSAGES", ""},
                                            {"LANG", "en_GB.UTF-8"},
                                            {kFrameCountVariable, "1"}};
  // Assigning lets `more` replace a default: a LANG of "de_DE.UTF-8" passed in wins over
  // en_GB.UTF-8, where an insert would keep the old value.
  for (const auto& [name, value] : more) env[name] = value;
  return env;
}

void OwnerWindowTest::write_plan(const Plan& plan) const {
  // The directory has to be there before its identity can be taken, and the write goes through
  // that identity. A failing ASSERT leaves only this function, so the calling test goes on unless
  // it checks for the failure.
  ASSERT_TRUE(create_profile_directory(profile_.profile()).ok());
  auto directory = profile_directory_identity(profile_.profile());
  ASSERT_TRUE(directory.ok());
  ASSERT_TRUE(write_plan_durably(*directory, "workspace.json", plan).ok());
}

void OwnerWindowTest::write_fixture_plan() const {
  const auto made = run_program_with(planner::testing::built_program_path("screen_fixture"),
                                     {today_text(), profile_.profile(), "english"}, {});
  ASSERT_EQ(made.status, 0) << made.err;
}

std::optional<RgbImage> OwnerWindowTest::screenshot(const std::string& name,
                                                    const std::map<std::string, std::string>& more) const {
  const std::string path = out_.file(name);
  const auto run =
      run_program_with(planner::testing::built_program_path("ferrowin"), {"--screenshot", path}, environment(more));
  // EXPECT, because an ASSERT cannot leave a function that returns a value. After a failed run the
  // file is still read, but the test is already marked as failed.
  EXPECT_EQ(run.status, 0) << run.err;
  return read_png_rgb(path);
}

void OwnerWindowTest::start_window(const std::map<std::string, std::string>& more) {
  window_pid_ = planner::testing::start_program(planner::testing::built_program_path("ferrowin"), {}, "/dev/null",
                                                environment(more));
  ASSERT_GT(window_pid_, 0);
}

std::optional<DrivenWindow> OwnerWindowTest::started_window(const std::map<std::string, std::string>& more) {
  start_window(more);
  // The ASSERT in start_window returns only from there, so the pid is checked again before a
  // window is looked for.
  if (window_pid_ <= 0) return std::nullopt;
  DrivenWindow window(window_pid_);
  EXPECT_TRUE(window.ok()) << "the window did not show";
  if (!window.ok()) return std::nullopt;
  window.focus();
  return window;
}

std::string OwnerWindowTest::task_json(RecordId id) const {
  const auto got = profile_.quenmark({"--json", "task", "get", std::to_string(id)});
  return got.status == 0 ? got.out : "";
}

std::optional<Plan> OwnerWindowTest::owner_plan() const { return owner_plan_of(profile_.profile()); }

// An owner that does not answer gives an empty list, just as a title without a match does;
// owner_plan tells the two apart.
std::vector<Task> OwnerWindowTest::owner_tasks_titled(const std::string& title) const {
  std::vector<Task> found;
  if (const auto plan = owner_plan())
    for (const Task& task : plan->tasks)
      if (task.title == title) found.push_back(task);
  return found;
}

bool OwnerWindowTest::shows_sidebar(DrivenWindow& window, const Rect& entry, Color fill) {
  return window.capture_until([&](const RgbImage& image) { return area_has_colour(image, entry, packed_rgb(fill)); },
                              std::chrono::seconds(20));
}

bool OwnerWindowTest::round_trip(DrivenWindow& window, const Rect& projects) const {
  const auto folded = [&]() -> std::optional<bool> {
    const std::optional<Plan> plan = owner_plan();
    if (!plan) return std::nullopt;
    return plan->collapsed_navigation.contains(NavigationGroup::Projects);
  };
  // Read before the click, since the test is for a change and not for a fixed state: a section
  // folded at the start has to end up unfolded.
  const std::optional<bool> before = folded();
  if (!before) return false;
  // While the owner does not answer, folded() is an empty optional, which equals neither true nor
  // false, so the condition stays unmet. With the section unfolded at first, *before is false and
  // only a stored true ends the wait well.
  return window.click_until(projects.center(), [&](const RgbImage&) { return folded() == !*before; });
}

void OwnerWindowTest::xdotool(const std::vector<std::string>& args) const {
  const auto run = run_program_with("/usr/bin/xdotool", args, {{"DISPLAY", screen_display()->name()}});
  ASSERT_EQ(run.status, 0) << run.err;
}

void OwnerWindowTest::click(const std::string& window, int x, int y) const {
  xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
  screen_display()->park_pointer();
}

}  // namespace planner::workspace::testing
