#pragma once
// Tests of the window against a real owner on the screen tests' display: a fresh profile
// holding a plan the test writes, screenshot mode on it, the window started on it (killed
// when the test ends), and a task as the owner holds it.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/plan.h"
#include "model/record_id.h"
#include "tests/support/temporary_directory.h"
#include "workspace/native/color.h"
#include "workspace/native/geometry.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_profile.h"

namespace planner::workspace::testing {

class OwnerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The display, the data folder and an English locale, with `more` on top.
  std::map<std::string, std::string> environment(const std::map<std::string, std::string>& more = {}) const;
  // The plan becomes the profile's workspace before any owner runs.
  void write_plan(const Plan& plan) const;
  // The screen set's fixture plan (something for every view) becomes the profile's
  // workspace, with English as its interface language, so that a headless layout of it
  // speaks the window's language whatever the test's own locale.
  void write_fixture_plan() const;
  // Screenshot mode on the profile as it is now, with `more` in its environment.
  std::optional<RgbImage> screenshot(const std::string& name,
                                     const std::map<std::string, std::string>& more = {}) const;
  // Starts the window, with `more` in its environment; the test fails when it does not start.
  void start_window(const std::map<std::string, std::string>& more = {});
  // start_window, then its window on the display, given the keyboard; none (and the test
  // failed) when either does not come.
  std::optional<DrivenWindow> started_window(const std::map<std::string, std::string>& more = {});
  // Kills the window started last and waits for its end.
  void stop_window();
  // Waits until the window shows its sidebar under `entry` (an entry's row where the
  // window's own layout puts it) in the sidebar's fill: connected, drawing the plan, taking
  // clicks. A click before that is lost with the connecting screen.
  static bool shows_sidebar(DrivenWindow& window, const Rect& entry, Color fill);
  // A change of the window's own reaching the owner: a click on the sidebar's Projects header
  // at `projects` folds or unfolds the section, and the owner stores it. Whatever the window
  // sent before has reached the owner by then. Whether the owner stored it.
  bool round_trip(DrivenWindow& window, const Rect& projects) const;
  // The task's JSON as the owner holds it; empty when it has none.
  std::string task_json(RecordId id) const;
  // The plan as the owner holds it; none when it does not answer.
  std::optional<Plan> owner_plan() const;
  // The owner's tasks with this title.
  std::vector<Task> owner_tasks_titled(const std::string& title) const;
  // Runs xdotool on the display; the test fails when it does.
  void xdotool(const std::vector<std::string>& args) const;
  // A primary click at the point of the window, then the pointer parked off it.
  void click(const std::string& window, int x, int y) const;

  OwnerProfile profile_;
  planner::testing::TemporaryDirectory out_;
  pid_t window_pid_ = -1;
};

}  // namespace planner::workspace::testing
