// The task rows in the window on a display of its own, against a real owner: a click on a
// task's completion toggle completes it at the owner (archived at once, with the notice and
// Undo), Undo reopens it there, and a repeating task's click creates its next occurrence
// once. Every point comes from the window's own layout of the same plan. A save the owner
// answers after the window's short wait puts its own answer in place of the archive notice,
// and its Undo comes with that answer.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_text.h"
#include "model/plan.h"
#include "tests/support/owner_processes.h"
#include "workspace/app/status_texts.h"
#include "workspace/components/undo.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/plan_steps.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/theme/palette.h"

namespace planner::workspace {
namespace {

using testing::HeadlessWindow;
using testing::RgbImage;

constexpr const char* kLetter = "Post the letter";
constexpr const char* kPlants = "Water the plants";
constexpr const char* kUndo = "Undo (Ctrl+Z)";

// The completion toggles of the task's rows (the check box named after it).
std::vector<Rect> toggles(const HeadlessWindow& twin, const char* title) {
  std::vector<Rect> found;
  for (const AccessEntry& entry : twin.widgets(title))
    if (entry.role == AccessRole::CheckBox) found.push_back(entry.rect);
  return found;
}

// Where the task's row paints its title (the last place: the day plan card above the list
// names it too).
std::optional<Rect> row_title(const HeadlessWindow& twin, const char* title) {
  std::optional<Rect> place;
  for (const PaintedText& text : twin.painted().all<PaintedText>())
    if (text.text == title) place = Rect::from_min_size(text.top_left, text.size);
  return place;
}

class TaskListWindow : public testing::OwnerWindowTest {
 protected:
  // Two tasks on today, the second repeating daily; completed tasks are archived at once.
  void SetUp() override {
    OwnerWindowTest::SetUp();
    if (HasFatalFailure()) return;
    const Date today = *parse_date_text(testing::today_text());
    Plan plan;
    plan.language = Language::English;
    plan.archive_immediately = true;
    (void)plan.add_task(kLetter, std::nullopt, today, false);
    const RecordId daily = *plan.add_task(kPlants, std::nullopt, today, false);
    plan.find_task(daily)->repeat = Repeat::Daily;
    write_plan(plan);
  }

  HeadlessWindow layout() const { return HeadlessWindow(profile_.data_folder(), {}); }

  // Whether the window shows both rows' titles where the layout of the first plan paints them.
  std::function<bool(const RgbImage&)> shows_both_rows() const {
    return [this](const RgbImage& image) {
      return testing::shows_text_at(image, letter_title_) && testing::shows_text_at(image, plants_title_);
    };
  }

  Rect letter_title_;
  Rect plants_title_;
};

TEST_F(TaskListWindow, TogglesCompleteAtTheOwnerAndUndoReopens) {
  Rect letter;
  Rect plants;
  Rect inbox;
  Rect projects;
  Rect undo;
  Rect notice;
  Rect late_notice;
  Palette palette;
  {
    HeadlessWindow twin = layout();
    ASSERT_EQ(toggles(twin, kLetter).size(), 1u);
    ASSERT_EQ(toggles(twin, kPlants).size(), 1u);
    letter = toggles(twin, kLetter).front();
    plants = toggles(twin, kPlants).front();
    ASSERT_TRUE(row_title(twin, kLetter) && row_title(twin, kPlants));
    letter_title_ = *row_title(twin, kLetter);
    plants_title_ = *row_title(twin, kPlants);
    ASSERT_TRUE(twin.sidebar_rect("Inbox") && twin.sidebar_rect("Projects"));
    inbox = *twin.sidebar_rect("Inbox");
    projects = *twin.sidebar_rect("Projects");
    palette = twin.palette();
  }
  {
    // The window once it has a completion to undo: the header offers Undo and the status
    // card says the task went to the archive (both stand where they stand whatever the rows).
    const HeadlessWindow twin(profile_.data_folder(), {}, [](WorkspaceApp& app) {
      snapshot_before_change(app);
      app.notice = archive_notice_text();
    });
    ASSERT_TRUE(twin.rect(kUndo)) << "no Undo in the header";
    undo = *twin.rect(kUndo);
    ASSERT_TRUE(twin.text_rect(archive_notice_text())) << "no archive notice";
    notice = *twin.text_rect(archive_notice_text());
  }
  {
    HeadlessWindow twin = layout();
    twin.app().notice = save_confirmed_notice();
    twin.settle();
    ASSERT_TRUE(twin.text_rect(save_confirmed_notice())) << "no notice of a late save";
    late_notice = *twin.text_rect(save_confirmed_notice());
  }

  std::optional<testing::DrivenWindow> window = started_window();
  ASSERT_TRUE(window);
  ASSERT_TRUE(shows_sidebar(*window, inbox, palette.background_alt)) << "no sidebar";
  // Connected and drawn: the window's rows stand where the layout puts them.
  ASSERT_TRUE(window->capture_until(shows_both_rows(), std::chrono::seconds(20))) << "no rows";

  // The click is awaited at the owner, which stores the task archived; then the status card
  // (which screenshot mode never shows): "Task moved to archive", or the late save's answer
  // that replaced it. Either stays six seconds, long after the owner stored the change.
  const auto archived = [&] {
    return task_json(1).find("\"archived\":\"" + testing::today_text() + "\"") != std::string::npos;
  };
  ASSERT_TRUE(window->click_until(letter.center(), [&](const RgbImage&) { return archived(); })) << task_json(1);
  EXPECT_NE(task_json(1).find("\"completed\":true"), std::string::npos);
  bool in_time = false;
  ASSERT_TRUE(window->capture_until([&](const RgbImage& image) {
    in_time = testing::shows_text_at(image, notice);
    return in_time || testing::shows_text_at(image, late_notice);
  })) << "neither the archive notice nor a late save's answer";
  testing::write_png_rgb(testing::screen_artifact("task-list-after-completing.png"), *window->last());
  if (!in_time) std::printf("The completion's save was answered after the window's wait.\n");
  // Until the window has read the plan that the late answer announced, it takes no edit: the
  // archived row is gone once it has.
  ASSERT_TRUE(window->capture_until([&](const RgbImage& image) {
    return !testing::shows_text_at(image, letter_title_);
  })) << "the archived task's row stayed";
  EXPECT_EQ(toggles(layout(), kLetter).size(), 0u) << "the archived task still has a row";

  // Undo, in the header, reopens it at the owner.
  ASSERT_TRUE(window->click_until(undo.center(), [&](const RgbImage&) {
    return task_json(1).find("\"archived\":null") != std::string::npos;
  })) << task_json(1);
  EXPECT_NE(task_json(1).find("\"completed\":false"), std::string::npos);

  // The repeating task's click creates one next occurrence: two tasks of its title once the
  // owner has stored a change the window made after it.
  ASSERT_TRUE(window->capture_until(shows_both_rows(), std::chrono::seconds(20))) << "the reopened row is not back";
  ASSERT_TRUE(window->click_until(plants.center(), [&](const RgbImage&) {
    return task_json(2).find("\"completed\":true") != std::string::npos;
  })) << task_json(2);
  ASSERT_TRUE(planner::testing::eventually([&] { return owner_tasks_titled(kPlants).size() >= 2; }))
      << "no next occurrence";
  ASSERT_TRUE(round_trip(*window, projects)) << "the Projects section was not folded at the owner";
  const auto found = profile_.quenmark({"--json", "task", "find", "Water"});
  ASSERT_EQ(found.status, 0) << found.err;
  std::size_t titles = 0;
  for (std::size_t at = found.out.find(kPlants); at != std::string::npos; at = found.out.find(kPlants, at + 1))
    ++titles;
  EXPECT_EQ(titles, 2u) << found.out;
}

}  // namespace
}  // namespace planner::workspace
