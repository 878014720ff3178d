// Typing into the task editor's fields in the window on a display of its own, against a real
// owner: a title typed at machine speed and Tab right after it keeps the title and sends what
// is typed next to the description; a long burst is in the field within a few frames.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/owner_processes.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/theme/palette.h"

namespace planner::workspace {
namespace {

using testing::area_has_colour;
using testing::packed_rgb;
using testing::RgbImage;

class EditorTyping : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    Plan plan;
    plan.language = Language::English;
    write_plan(plan);
    window_ = started_window();
    ASSERT_TRUE(window_);
    const testing::HeadlessWindow inbox = layout("inbox");
    ASSERT_TRUE(inbox.rect("Add", 400));
    add_ = *inbox.rect("Add", 400);
    ASSERT_TRUE(connected());
  }

  testing::HeadlessWindow layout(const char* view) const {
    return testing::HeadlessWindow(profile_.data_folder(), {{"FERROWIN_VIEW", view}});
  }

  // The quick-add card is drawn right of its Add button once the window is connected.
  bool connected() {
    const Color surface = build_palette(Appearance::Nord, Accent::Theme).surface;
    return window_->capture_until(
        [&](const RgbImage& image) {
          return area_has_colour(image, {{add_.max.x + 2, add_.center().y}, {add_.max.x + 4, add_.center().y + 1}},
                                 packed_rgb(surface));
        },
        std::chrono::seconds(20));
  }

  // Ctrl+N in the Inbox, once the window has taken what came before; the window before it.
  RgbImage open_new_editor() {
    window_->key("alt+1");
    EXPECT_TRUE(window_->move_and_wait(add_.center(), add_));
    const RgbImage plain = window_->last().value_or(RgbImage{});
    window_->key("ctrl+n");
    return plain;
  }

  // The one task the owner holds, once it holds one.
  std::optional<Task> saved_task() const {
    std::optional<Task> found;
    EXPECT_TRUE(planner::testing::eventually([&] {
      const std::optional<Plan> plan = owner_plan();
      if (!plan || plan->tasks.size() != 1) return false;
      found = plan->tasks.front();
      return true;
    })) << "the owner holds no task";
    return found;
  }

  Rect add_;
  std::optional<testing::DrivenWindow> window_;
};

// Ctrl+N, a title typed at once, Tab at once after it and a description typed at once: the
// title keeps every character and the description gets what was typed after the Tab.
TEST_F(EditorTyping, ATitleTypedAtOnceThenTabKeepsTheTitle) {
  const std::string title = "Renew the passport before the trip to Lisbon in April 42!";
  ASSERT_EQ(title.size(), 57u);
  const std::string description = "Photos from the booth at the station";
  const RgbImage plain = open_new_editor();
  window_->type_at_once(title);
  window_->key("Tab");
  window_->type_at_once(description);
  window_->key("ctrl+Return");
  const std::optional<Task> task = saved_task();
  ASSERT_TRUE(task);
  EXPECT_EQ(task->title, title);
  EXPECT_EQ(task->description, description);
  EXPECT_TRUE(window_->close_saved_editor(plain)) << "the editor stayed open";
}

}  // namespace
}  // namespace planner::workspace
