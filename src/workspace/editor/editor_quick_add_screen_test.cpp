// The task editor and quick add in the window on a display of its own, against a real
// owner, driven by keys and the pointer: Ctrl+N, a title and Ctrl+Enter add a task to the
// Inbox; quick add trims its title and starts the task today; Shift+Enter opens the editor
// on the typed title and saves nothing before Save; an existing task's title changed in the
// editor is changed at the owner; checklist items typed at machine speed stay apart; the
// editor is drawn whole, Dates section open, with no input after the click that opened it.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "base/date_text.h"
#include "tests/support/owner_processes.h"
#include "workspace/testing/display_environment.h"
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

constexpr const char* kQuickAddHint = "New task… Enter to add, Shift+Enter for details";

class EditorWindow : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    today_ = *parse_date_text(testing::today_text());
    Plan plan;
    plan.language = Language::English;
    (void)plan.add_task("Post the letter", std::nullopt, today_, false);
    write_plan(plan);
    window_ = started_window();
    ASSERT_TRUE(window_);
  }

  // The window's own layout of the profile's plan as it is now, in the view given.
  testing::HeadlessWindow layout(const char* view) const {
    return testing::HeadlessWindow(profile_.data_folder(), {{"FERROWIN_VIEW", view}});
  }

  // The window once it has taken in all input so far (move_and_wait): the reference a
  // modal's backdrop is seen against.
  RgbImage settled(Vec2 point, const Rect& area) {
    EXPECT_TRUE(window_->move_and_wait(point, area));
    return window_->last().value_or(RgbImage{});
  }

  std::size_t owner_count(const std::string& title) const { return owner_tasks_titled(title).size(); }

  // Replaces the text of the field with `text`: a click into it, Ctrl+A held and let go at
  // once, typing; all sent in one go, then waited on through the hover of `hovered` (a
  // widget of the same window).
  bool replace_text(const Rect& field, const std::string& text, const Rect& hovered) {
    window_->click(field.center());
    window_->key_down("ctrl+a");
    window_->key_up("ctrl+a");
    window_->type(text);
    return window_->move_and_wait(hovered.center(), hovered);
  }

  // Waits until the window is connected: the quick-add card is drawn right of its Add
  // button.
  bool connected(const Rect& add) {
    const Color surface = build_palette(Appearance::Nord, Accent::Theme).surface;
    return window_->capture_until(
        [&](const RgbImage& image) {
          return area_has_colour(image, {{add.max.x + 2, add.center().y}, {add.max.x + 4, add.center().y + 1}},
                                 packed_rgb(surface));
        },
        std::chrono::seconds(20));
  }

  // Today's quick-add Add button, in the window's own layout.
  std::optional<Rect> add_button() const { return layout("today").rect("Add", 400); }
  // The layout of the editor that Ctrl+N opens in the Inbox, shown to `look`.
  void with_new_editor(const std::function<void(testing::HeadlessWindow&)>& look) const {
    testing::HeadlessWindow inbox = layout("inbox");
    inbox.key(Key::N, Modifiers{.ctrl = true});
    ASSERT_TRUE(inbox.app().editor) << "Ctrl+N opened no editor";
    look(inbox);
  }
  // Once the window is connected: Ctrl+N in the Inbox. The window before it, for a modal to
  // be seen against.
  RgbImage press_ctrl_n_in_the_inbox(const Rect& add) {
    EXPECT_TRUE(connected(add));
    window_->key("alt+1");
    const RgbImage plain = settled(add.center(), add);
    window_->key("ctrl+n");
    return plain;
  }

  Date today_;
  std::optional<testing::DrivenWindow> window_;
};

TEST_F(EditorWindow, KeysAndQuickAddSaveAtTheOwner) {
  Rect add;
  Rect field;
  {
    const testing::HeadlessWindow today = layout("today");
    ASSERT_TRUE(today.rect("Add", 400) && today.rect(kQuickAddHint));
    add = *today.rect("Add", 400);
    field = *today.rect(kQuickAddHint);
  }
  ASSERT_TRUE(connected(add));

  // Ctrl+N in the Inbox, a title, Ctrl+Enter.
  Rect cancel;
  {
    testing::HeadlessWindow inbox = layout("inbox");
    inbox.key(Key::N, Modifiers{.ctrl = true});
    ASSERT_TRUE(inbox.app().editor && inbox.rect("Cancel"));
    cancel = *inbox.rect("Cancel");
  }
  window_->key("alt+1");
  RgbImage plain = settled(add.center(), add);
  window_->key("ctrl+n");
  ASSERT_TRUE(window_->wait_for_modal(true, plain)) << "Ctrl+N opened no editor";
  ASSERT_TRUE(window_->move_and_wait(cancel.center(), cancel));
  window_->type("Buy stamps");
  ASSERT_TRUE(window_->move_and_wait(cancel.center() + Vec2{0, 60}, cancel));
  window_->key("ctrl+Return");
  EXPECT_TRUE(planner::testing::eventually([&] {
    const auto inbox = profile_.quenmark({"--json", "inbox"});
    return inbox.status == 0 && inbox.out.find("\"Buy stamps\"") != std::string::npos;
  })) << "not in the inbox";
  ASSERT_TRUE(window_->close_saved_editor(plain)) << "the editor stayed open";

  // Quick add in Today: the title trimmed, the task starting today.
  window_->key("alt+2");
  window_->park();
  window_->click(field.center());
  window_->type("  Buy bread  ");
  ASSERT_TRUE(window_->move_and_wait(add.center(), add));
  const RgbImage typed = window_->last().value_or(RgbImage{});
  window_->key("Return");
  ASSERT_TRUE(planner::testing::eventually([&] { return owner_count("Buy bread") == 1; })) << "not added";
  EXPECT_EQ(owner_tasks_titled("Buy bread").front().start, today_);
  EXPECT_EQ(owner_count("  Buy bread  "), 0u);
  // On a busy machine the answer can come after the window's short wait, and the field
  // empties only then: the next title is typed once the field's start no longer shows the
  // added one (the caret, blinking at the text's end, is outside that area).
  const Rect text_start = Rect::from_min_size(field.min + Vec2{4, 4}, {56, field.height() - 8});
  ASSERT_TRUE(window_->capture_until([&](const RgbImage& image) { return area_differs(image, typed, text_start); }))
      << "the field kept the added title";

  // Shift+Enter opens the editor on the typed title; nothing is saved before Save.
  window_->type("Call mum");
  plain = settled(add.center() - Vec2{0, 60}, add);
  window_->key("shift+Return");
  ASSERT_TRUE(window_->wait_for_modal(true, plain)) << "Shift+Enter opened no editor";
  EXPECT_EQ(owner_count("Call mum"), 0u);
  window_->key("ctrl+Return");
  EXPECT_TRUE(planner::testing::eventually([&] { return owner_count("Call mum") == 1; })) << "not saved";
  ASSERT_TRUE(window_->close_saved_editor(plain));
  EXPECT_EQ(owner_count("Buy bread"), 1u);

  // An existing task: a click on its row selects it beside the details pane, a double click
  // opens the editor, the title field is given a new title.
  Rect title;
  Vec2 row;
  Rect pane;
  {
    testing::HeadlessWindow today = layout("today");
    // The day plan card above the list names the task too: the row is the last of them.
    const std::vector<AccessEntry> named = today.widgets("Post the letter");
    ASSERT_FALSE(named.empty());
    row = named.back().rect.center();
    today.click(row);
    ASSERT_TRUE(today.rect("Edit"));
    pane = *today.rect("Edit");
    today.double_click(row);
    ASSERT_TRUE(today.app().editor) << "the row opened no editor";
    ASSERT_TRUE(today.rect("What needs doing?") && today.rect("Cancel"));
    title = *today.rect("What needs doing?");
    cancel = *today.rect("Cancel");
  }
  const std::optional<RgbImage> unselected = window_->capture();
  ASSERT_TRUE(unselected);
  window_->click(row);
  ASSERT_TRUE(window_->capture_until([&](const RgbImage& image) { return area_differs(image, *unselected, pane); }))
      << "the row's task is not in the details pane";
  plain = *window_->last();
  ASSERT_TRUE(window_->double_click_until(row, testing::showing_modal_over(plain))) << "the row opened no editor";
  ASSERT_TRUE(replace_text(title, "Post the parcel", cancel));
  window_->key("ctrl+Return");
  EXPECT_TRUE(planner::testing::eventually([&] {
    return task_json(1).find("\"Post the parcel\"") != std::string::npos;
  })) << task_json(1);
  EXPECT_TRUE(window_->close_saved_editor(plain));
  EXPECT_EQ(owner_count("Post the letter"), 0u);
}

// A task added elsewhere while the editor is open on another one, as `quenmark task add`
// adds it: once the window shows it (the sidebar's Inbox count), Save in the editor still
// saves the edited task.
TEST_F(EditorWindow, ATaskAddedElsewhereWhileTheEditorIsOpenLeavesItsSaveWorking) {
  Rect add;
  Rect inbox;
  Rect title;
  Rect cancel;
  Rect pane;
  Vec2 row;
  {
    testing::HeadlessWindow today = layout("today");
    const std::vector<AccessEntry> named = today.widgets("Post the letter");
    ASSERT_TRUE(!named.empty() && today.rect("Add", 400) && today.rect("Inbox"));
    row = named.back().rect.center();
    add = *today.rect("Add", 400);
    inbox = *today.rect("Inbox");
    today.click(row);
    ASSERT_TRUE(today.rect("Edit"));
    pane = *today.rect("Edit");
    today.double_click(row);
    ASSERT_TRUE(today.app().editor && today.rect("What needs doing?") && today.rect("Cancel"));
    title = *today.rect("What needs doing?");
    cancel = *today.rect("Cancel");
  }
  ASSERT_TRUE(connected(add));
  // The row is selected first (the details pane shows it), as a person's first click does.
  const RgbImage unselected = settled(add.center(), add);
  window_->click(row);
  ASSERT_TRUE(window_->capture_until([&](const RgbImage& image) { return area_differs(image, unselected, pane); }))
      << "the row's task is not in the details pane";
  const RgbImage plain = *window_->last();
  ASSERT_TRUE(window_->double_click_until(row, testing::showing_modal_over(plain))) << "the row opened no editor";
  ASSERT_TRUE(replace_text(title, "Post the parcel", cancel));

  const auto added = profile_.quenmark({"task", "add", "Added elsewhere"});
  ASSERT_EQ(added.status, 0) << added.err;
  // Where the Inbox's count of one is drawn once the window has the task added elsewhere.
  std::optional<Rect> count;
  {
    const testing::HeadlessWindow today = layout("today");
    for (const PaintedText& text : today.painted().all<PaintedText>()) {
      const Rect drawn{text.top_left, text.top_left + text.size};
      if (text.text == "1" && drawn.center().y > inbox.min.y && drawn.center().y < inbox.max.y) count = drawn;
    }
  }
  ASSERT_TRUE(count) << "the layout has no count in the Inbox row";
  ASSERT_TRUE(window_->capture_until([&](const RgbImage& image) { return testing::shows_text_at(image, *count); },
                                     std::chrono::seconds(20)))
      << "the window did not show the task added elsewhere";
  window_->key("ctrl+Return");
  const bool saved =
      planner::testing::eventually([&] { return task_json(1).find("\"Post the parcel\"") != std::string::npos; });
  if (const auto shot = saved ? std::nullopt : window_->capture())
    testing::write_png_rgb(testing::screen_artifact("editor-not-saved.png"), *shot);
  EXPECT_TRUE(saved) << task_json(1);
  EXPECT_TRUE(window_->close_saved_editor(plain)) << "the editor stayed open";
  EXPECT_EQ(owner_count("Added elsewhere"), 1u);
}

}  // namespace
}  // namespace planner::workspace

namespace planner {

// A checklist as a failure shows it: items glued into one are seen as such.
static void PrintTo(const ChecklistItem& item, std::ostream* out) {
  *out << '"' << item.title << '"' << (item.done ? " (done)" : "");
}

}  // namespace planner

namespace planner::workspace {
namespace {

// Two checklist items typed into the editor at machine speed, each ended by Enter right
// after its last letter: two items, and Save keeps both.
TEST_F(EditorWindow, ChecklistItemsTypedAtMachineSpeedStayApart) {
  const std::optional<Rect> add = add_button();
  ASSERT_TRUE(add);
  Rect chip;
  Rect new_item;
  Rect add_item;
  with_new_editor([&](testing::HeadlessWindow& inbox) {
    ASSERT_TRUE(inbox.rect("Checklist"));
    chip = *inbox.rect("Checklist");
    inbox.click(chip.center());
    // The field's hint is drawn by the toolkit inside the field; the button beside it is
    // the section's own text.
    ASSERT_TRUE(inbox.rect("New item") && inbox.text_rect("Add item"));
    new_item = *inbox.rect("New item");
    add_item = *inbox.text_rect("Add item");
  });
  ASSERT_FALSE(HasFatalFailure());
  const RgbImage plain = press_ctrl_n_in_the_inbox(*add);
  ASSERT_TRUE(window_->wait_for_modal(true, plain)) << "Ctrl+N opened no editor";
  window_->type_at_once("Pack");
  window_->click(chip.center());
  ASSERT_TRUE(window_->capture_until(testing::showing_text_at(add_item))) << "the checklist section did not open";
  window_->click(new_item.center());
  window_->type_at_once("itemA");
  window_->key("Return");
  window_->type_at_once("itemB");
  window_->key("Return");
  window_->key("ctrl+Return");
  const auto saved = [&] {
    const std::vector<Task> packed = owner_tasks_titled("Pack");
    return packed.size() == 1 ? packed.front().checklist : std::vector<ChecklistItem>{};
  };
  EXPECT_TRUE(planner::testing::eventually([&] { return !saved().empty(); })) << "not saved";
  EXPECT_EQ(saved(), (std::vector<ChecklistItem>{{"itemA", false}, {"itemB", false}}));
  EXPECT_TRUE(window_->close_saved_editor(plain)) << "the editor stayed open";
}

// The editor opened by a key, then its Dates section by a click, with nothing after: each
// time the window draws until the grown editor is whole, its confirming button where the layout
// puts it, without the pointer moving again.
TEST_F(EditorWindow, TheEditorIsDrawnWholeWithNoInputAfterItOpensOrGrows) {
  const std::optional<Rect> add = add_button();
  ASSERT_TRUE(add);
  // A new task's editor confirms with "Create task", where an existing task's says Save.
  Rect save;
  Rect chip;
  Rect grown_save;
  with_new_editor([&](testing::HeadlessWindow& inbox) {
    ASSERT_TRUE(inbox.rect("Dates") && inbox.text_rect("Create task"));
    chip = *inbox.rect("Dates");
    save = *inbox.text_rect("Create task");
    inbox.click(chip.center());
    ASSERT_TRUE(inbox.text_rect("Create task"));
    grown_save = *inbox.text_rect("Create task");
  });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(save.min.y, grown_save.min.y) << "the Dates section does not change the editor's size";
  (void)press_ctrl_n_in_the_inbox(*add);
  ASSERT_TRUE(window_->capture_until([&](const RgbImage& image) { return testing::shows_text_at(image, save); }))
      << "the new editor was not drawn whole";
  // Pressed and released where the pointer stays.
  window_->move(chip.center());
  window_->press();
  window_->release();
  const bool whole =
      window_->capture_until([&](const RgbImage& image) { return testing::shows_text_at(image, grown_save); });
  if (!whole && window_->last())
    testing::write_png_rgb(testing::screen_artifact("editor-dates-cut-off.png"), *window_->last());
  EXPECT_TRUE(whole) << "the grown editor was not drawn whole";
}

}  // namespace
}  // namespace planner::workspace
