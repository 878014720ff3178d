// Typing into the task editor's fields in the window on a display of its own, against a real
// owner: a title typed at machine speed and Tab right after it keeps the title and sends what
// is typed next to the description; a long burst is in the field within a few frames; a title
// holding an emoji, a NUL, a combining sequence and four scripts, edited around, keeps every
// byte the user did not change; an emoji typed into quick add is stored as it was typed.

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

using testing::area_differs;
using testing::area_has_colour;
using testing::packed_rgb;
using testing::RgbImage;

using namespace std::string_literals;

// A title in four scripts with an emoji, a NUL and a combining sequence.
const std::string kAnyTitle =
    "Buy \xF0\x9F\x8E\x89 cake\0 for Anna, \xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0, \xE6\x9D\xB1\xE4\xBA\xAC, "
    "\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7, Cafe\xCC\x81"s;

class EditorTyping : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    Plan plan;
    plan.language = Language::English;
    fill(plan);
    write_plan(plan);
    window_ = started_window();
    ASSERT_TRUE(window_);
    const testing::HeadlessWindow inbox = layout("inbox");
    ASSERT_TRUE(inbox.rect("Add", 400));
    add_ = *inbox.rect("Add", 400);
    ASSERT_TRUE(connected());
    // The pointer off the window, wherever an earlier test left it, so that moving it onto a
    // widget shows.
    window_->park();
  }

  // The plan the profile starts with, empty but for its language unless a test adds to it.
  virtual void fill(Plan&) const {}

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

// A title of 2,000 characters typed at once: all of it is in the field within a few frames,
// not one character a frame.
TEST_F(EditorTyping, ALongBurstArrivesWithinAFewFrames) {
  std::string burst;
  for (int word = 0; burst.size() < 2000; ++word) burst += word % 7 == 0 ? "Quick " : "brown fox ";
  burst.resize(2000);
  const RgbImage plain = open_new_editor();
  ASSERT_TRUE(window_->wait_for_modal(true, plain)) << "Ctrl+N opened no editor";
  const std::optional<unsigned long> before = window_->frames_drawn();
  ASSERT_TRUE(before);
  window_->type_at_once(burst);
  window_->key("ctrl+Return");
  const std::optional<Task> task = saved_task();
  ASSERT_TRUE(task);
  EXPECT_EQ(task->title, burst);
  const std::optional<unsigned long> after = window_->frames_drawn();
  ASSERT_TRUE(after);
  // The frames drawn while the burst arrived and the save went out: a few for each of the
  // window's reads of its events, far fewer than one a character.
  EXPECT_LT(*after - *before, 200u);
  EXPECT_TRUE(window_->close_saved_editor(plain)) << "the editor stayed open";
}

// The sidebar's New project opens the name dialog with its field taking the keyboard; a name
// with an emoji typed into it (as quick add's, above) and Save: the owner stores the name as
// it was typed.
TEST_F(EditorTyping, ANewProjectKeepsAnEmojiTypedIntoItsName) {
  Rect new_project;
  Rect name;
  Rect save;
  {
    testing::HeadlessWindow inbox = layout("inbox");
    ASSERT_TRUE(inbox.sidebar_rect("New project"));
    new_project = *inbox.sidebar_rect("New project");
    inbox.click(new_project.center());
    ASSERT_TRUE(inbox.rect("Name") && inbox.rect("Save"));
    name = *inbox.rect("Name");
    save = *inbox.rect("Save");
  }
  window_->key("alt+1");
  ASSERT_TRUE(window_->move_and_wait(add_.center(), add_));
  const RgbImage plain = *window_->last();
  ASSERT_TRUE(window_->click_until(new_project.center(), testing::showing_modal_over(plain))) << "no name dialog";
  window_->type("Trip ");
  const RgbImage before = window_->capture().value_or(RgbImage{});
  xdotool({"type", "--delay", "400", "\xF0\x9F\x8E\x89"});
  ASSERT_TRUE(window_->capture_until([&](const RgbImage& image) { return area_differs(image, before, name); }));
  window_->type(" to Lisbon");
  window_->click(save.center());
  std::string stored;
  EXPECT_TRUE(planner::testing::eventually([&] {
    const std::optional<Plan> plan = owner_plan();
    stored = plan && plan->projects.size() == 1 ? plan->projects.front().name : "";
    return !stored.empty();
  })) << "no project stored";
  EXPECT_EQ(stored, "Trip \xF0\x9F\x8E\x89 to Lisbon");
}

// A profile whose plan holds a task titled kAnyTitle.
class EditorTypingOnAnyText : public EditorTyping {
 protected:
  void fill(Plan& plan) const override { (void)plan.add_task(kAnyTitle, std::nullopt, std::nullopt, false); }
};

// The task opened in the editor from its row, the caret moved to the title's end, its start
// and past its emoji with a character typed at each, saved: the owner stores the title with
// those three characters and every other byte as it was.
TEST_F(EditorTypingOnAnyText, AnyTitleEditedAroundKeepsEveryByte) {
  Vec2 row;
  Rect title;
  Rect pane;
  {
    testing::HeadlessWindow inbox = layout("inbox");
    const std::vector<AccessEntry> named = inbox.widgets(kAnyTitle);
    ASSERT_FALSE(named.empty()) << "the Inbox has no row of the task";
    row = named.back().rect.center();
    inbox.click(row);
    ASSERT_TRUE(inbox.rect("Edit"));
    pane = *inbox.rect("Edit");
    inbox.double_click(row);
    ASSERT_TRUE(inbox.app().editor) << "the row opened no editor";
    ASSERT_TRUE(inbox.rect("What needs doing?"));
    title = *inbox.rect("What needs doing?");
  }
  window_->key("alt+1");
  ASSERT_TRUE(window_->move_and_wait(add_.center(), add_));
  const RgbImage unselected = *window_->last();
  // The row is selected first (the details pane shows it), as a person's first click does.
  window_->click(row);
  ASSERT_TRUE(window_->capture_until([&](const RgbImage& image) { return area_differs(image, unselected, pane); }))
      << "the row's task is not in the details pane";
  const RgbImage plain = *window_->last();
  ASSERT_TRUE(window_->double_click_until(row, testing::showing_modal_over(plain))) << "the row opened no editor";
  const RgbImage opened = *window_->last();
  // The click is seen in the field once its caret shows.
  ASSERT_TRUE(window_->click_until(title.center(), [&](const RgbImage& image) {
    return area_differs(image, opened, title);
  })) << "the title field took no click";
  window_->key("End");
  window_->type("!");
  window_->key("Home");
  window_->type(">");
  for (int step = 0; step < 5; ++step) window_->key("Right");
  window_->type("?");
  window_->key("ctrl+Return");
  const std::string edited =
      ">Buy \xF0\x9F\x8E\x89? cake\0 for Anna, \xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0, \xE6\x9D\xB1\xE4\xBA\xAC, "
      "\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7, Cafe\xCC\x81!"s;
  std::string stored;
  EXPECT_TRUE(planner::testing::eventually([&] {
    const std::optional<Plan> plan = owner_plan();
    stored = plan && plan->tasks.size() == 1 ? plan->tasks.front().title : "";
    return stored != kAnyTitle;
  }));
  EXPECT_EQ(stored, edited);
  EXPECT_TRUE(window_->close_saved_editor(plain)) << "the editor stayed open";
}

// Quick add in Today takes a title with an emoji as it was typed. (xdotool types a character
// the keyboard has no key for by binding a spare key to it for a moment: the emoji is typed on
// its own and slowly, so that the window reads its key while the binding holds, and the rest
// once the window shows it.)
TEST_F(EditorTyping, QuickAddKeepsAnEmojiTyped) {
  Rect field;
  {
    const testing::HeadlessWindow today = layout("today");
    ASSERT_TRUE(today.rect("New task… Enter to add, Shift+Enter for details"));
    field = *today.rect("New task… Enter to add, Shift+Enter for details");
  }
  window_->key("alt+2");
  ASSERT_TRUE(window_->click_and_type(field, "Cake "));
  const RgbImage before = window_->capture().value_or(RgbImage{});
  xdotool({"type", "--delay", "400", "\xF0\x9F\x8E\x89"});
  ASSERT_TRUE(window_->capture_until([&](const RgbImage& image) { return area_differs(image, before, field); }));
  window_->type(" for Anna");
  window_->key("Return");
  const std::optional<Task> task = saved_task();
  ASSERT_TRUE(task);
  EXPECT_EQ(task->title, "Cake \xF0\x9F\x8E\x89 for Anna");
}

}  // namespace
}  // namespace planner::workspace
