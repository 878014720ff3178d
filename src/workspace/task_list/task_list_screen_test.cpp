// The task rows in the window on a display of its own, against a real owner: a click on a
// task's completion toggle completes it at the owner (archived at once, with the notice and
// Undo), Undo reopens it there, and a repeating task's click creates its next occurrence
// once.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/date_text.h"
#include "model/plan.h"
#include "tests/support/owner_processes.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/testing/x11_tools.h"
#include "workspace/testing/xvfb_display.h"

namespace planner::workspace {
namespace {

using testing::RgbImage;

class TaskListWindow : public testing::OwnerWindowTest {
 protected:
  // Two tasks on today, the second repeating daily; completed tasks are archived at once.
  void write_plan() const {
    const Date today = *parse_date_text(testing::today_text());
    Plan plan;
    plan.language = Language::English;
    plan.archive_immediately = true;
    (void)plan.add_task("Post the letter", std::nullopt, today, false);
    const RecordId daily = *plan.add_task("Water the plants", std::nullopt, today, false);
    plan.find_task(daily)->repeat = Repeat::Daily;
    OwnerWindowTest::write_plan(plan);
  }

  // The centres of the open tasks' rings, left of the titles: background within 3 points of
  // the centre, the ring 7 points left, right, above and below it.
  static std::vector<std::pair<int, int>> ring_centres(const RgbImage& image) {
    const std::uint32_t background = image.pixel(700, 740);
    const auto at = [&](int x, int y) { return image.pixel(static_cast<std::size_t>(x), static_cast<std::size_t>(y)); };
    std::vector<std::pair<int, int>> centres;
    for (int y = 60; y + 8 < static_cast<int>(image.height); ++y) {
      for (int x = 20; x < static_cast<int>(image.width) / 2; ++x) {
        const bool hollow = at(x, y) == background && at(x - 3, y) == background && at(x + 3, y) == background &&
                            at(x, y - 3) == background && at(x, y + 3) == background;
        if (hollow && at(x - 7, y) != background && at(x + 7, y) != background && at(x, y - 7) != background &&
            at(x, y + 7) != background) {
          centres.emplace_back(x, y);
          y += 12;
          break;
        }
      }
    }
    return centres;
  }

  // The centre of the rightmost patch that differs between two images in the rows from `top`
  // to `bottom` (a button that one of them lacks shifts the buttons left of it as well).
  static std::optional<std::pair<int, int>> rightmost_difference(const RgbImage& a, const RgbImage& b, std::size_t from,
                                                                 std::size_t to) {
    std::vector<int> columns;
    int top = 100000, bottom = -1;
    // Left of the details pane (at most 400 points wide at the right).
    for (std::size_t x = a.width / 2; x + 400 < a.width; ++x)
      for (std::size_t y = from; y < to && y < a.height; ++y)
        if (a.pixel(x, y) != b.pixel(x, y)) {
          if (columns.empty() || columns.back() != static_cast<int>(x)) columns.push_back(static_cast<int>(x));
          top = std::min(top, static_cast<int>(y)), bottom = std::max(bottom, static_cast<int>(y));
        }
    if (columns.empty()) return std::nullopt;
    int left = columns.back();
    for (std::size_t i = columns.size() - 1; i > 0 && columns[i] - columns[i - 1] <= 6; --i) left = columns[i - 1];
    return std::pair<int, int>{(left + columns.back()) / 2, (top + bottom) / 2};
  }

  void click(const std::string& window, std::pair<int, int> at) const {
    const auto moved = testing::run_program_with(
        "/usr/bin/xdotool",
        {"mousemove", "--window", window, std::to_string(at.first), std::to_string(at.second), "click", "1"},
        {{"DISPLAY", testing::screen_display()->name()}});
    ASSERT_EQ(moved.status, 0) << moved.err;
    // The pointer leaves, so that no hover stays on what was clicked.
    testing::screen_display()->park_pointer();
  }
};

TEST_F(TaskListWindow, TogglesCompleteAtTheOwnerAndUndoReopens) {
  write_plan();
  const std::optional<RgbImage> shown = screenshot("before.png");
  ASSERT_TRUE(shown);
  const auto rings = ring_centres(*shown);
  ASSERT_EQ(rings.size(), 2u);

  start_window();
  const auto window = testing::find_window(*testing::screen_display(), "ferrowin");
  ASSERT_TRUE(window);
  // Connected and drawn: the window's rows stand where screenshot mode draws them.
  ASSERT_TRUE(planner::testing::eventually(
      [&] {
        const auto captured = testing::capture_window(*testing::screen_display(), *window);
        return captured && ring_centres(*captured) == rings;
      },
      std::chrono::seconds(20)));

  click(*window, rings[0]);
  ASSERT_TRUE(planner::testing::eventually(
      [&] { return task_json(1).find("\"archived\":\"" + testing::today_text() + "\"") != std::string::npos; },
      std::chrono::seconds(10)))
      << task_json(1);
  EXPECT_NE(task_json(1).find("\"completed\":true"), std::string::npos);

  // The header now offers Undo and the status card "Task moved to archive" with Undo, which
  // screenshot mode never shows: the window differs from a fresh screenshot.
  const std::optional<RgbImage> archived = screenshot("archived.png");
  ASSERT_TRUE(archived);
  std::optional<RgbImage> captured;
  ASSERT_TRUE(planner::testing::eventually(
      [&] {
        captured = testing::capture_window(*testing::screen_display(), *window);
        return captured && testing::differing_pixels(*captured, *archived) > 0;
      },
      std::chrono::seconds(20)));
  testing::write_png_rgb(testing::screen_artifact("task-list-after-completing.png"), *captured);
  EXPECT_EQ(ring_centres(*archived).size(), 1u);

  // Undo (the header button that screenshot mode lacks) reopens it at the owner.
  // The header stands between the quick-add strip and the first row.
  const std::optional<std::pair<int, int>> undo =
      rightmost_difference(*captured, *archived, 60, static_cast<std::size_t>(rings[0].second - 60));
  ASSERT_TRUE(undo);
  click(*window, *undo);
  ASSERT_TRUE(planner::testing::eventually([&] { return task_json(1).find("\"archived\":null") != std::string::npos; },
                                           std::chrono::seconds(10)))
      << task_json(1);
  EXPECT_NE(task_json(1).find("\"completed\":false"), std::string::npos);

  // The repeating task's click creates one next occurrence.
  ASSERT_TRUE(planner::testing::eventually(
      [&] {
        captured = testing::capture_window(*testing::screen_display(), *window);
        return captured && ring_centres(*captured).size() == 2;
      },
      std::chrono::seconds(20)));
  click(*window, rings[1]);
  ASSERT_TRUE(planner::testing::eventually([&] { return task_json(2).find("\"completed\":true") != std::string::npos; },
                                           std::chrono::seconds(10)));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto found = profile_.quenmark({"--json", "task", "find", "Water"});
  ASSERT_EQ(found.status, 0) << found.err;
  std::size_t titles = 0;
  for (std::size_t at = found.out.find("Water the plants"); at != std::string::npos;
       at = found.out.find("Water the plants", at + 1))
    ++titles;
  EXPECT_EQ(titles, 2u) << found.out;
}

}  // namespace
}  // namespace planner::workspace
