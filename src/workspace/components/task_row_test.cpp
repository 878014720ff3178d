/*
 * Drives the task row through whole frames: the tests click at painted positions, then read the
 * selection, the editor and the plan back from the application state. The fixture leaves one task
 * in the Inbox, and a test that closes the details pane shows another frame before it clicks, so
 * that positions come from the new layout. The opacity rule is checked as a plain function, and a
 * title of at least 20 MB checks how much a row copies. The last test runs the pane's hide button
 * in frames of its own.
 */
#include "workspace/components/task_row.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text_cut.h"
#include "workspace/central/testing/central_frames.h"
#include "workspace/components/hide_details_button.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::add_task;
using testing::CentralFrames;

class TaskRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    publish_palette(build_palette(Appearance::Nord, Accent::Theme));
    id = add_task(view.app.model, "Read the letter").id;
    // Completing the task then only marks it and does not also archive it.
    view.app.model.archive_immediately = false;
    view.app.view = ViewKind::Inbox;
    // Positions are looked up in what a frame painted, so one frame has to run before a test asks
    // for the centre of the title.
    view.show();
  }

  const LanguageScope english{Language::English};
  CentralFrames view;
  RecordId id = 0;
};

TEST_F(TaskRowTest, SelectModeSelectsOnAClickAndOpensOnADoubleClick) {
  view.click(view.centre_of("Read the letter"));
  EXPECT_EQ(view.app.selected_task, id);
  EXPECT_FALSE(view.app.editor);
  view.double_click(view.centre_of("Read the letter"));
  EXPECT_TRUE(view.app.editor);
  EXPECT_EQ(view.app.editing_task, id);
}

TEST_F(TaskRowTest, WithoutSelectModeAClickOpens) {
  // Select mode needs the pane open, so closing it is enough to make a single click open the
  // editor.
  view.app.details_visible = false;
  view.show();
  view.click(view.centre_of("Read the letter"));
  EXPECT_FALSE(view.app.selected_task);
  EXPECT_TRUE(view.app.editor);
  EXPECT_EQ(view.app.editing_task, id);
  EXPECT_FALSE(view.app.model.find_task(id)->completed);
}

TEST_F(TaskRowTest, AClickOnTheToggleActsOnTheToggleOnly) {
  view.app.details_visible = false;
  view.show();
  // The starting point lies off the screen: if no circle matches, the click hits nothing and the
  // completion check below fails.
  Vec2 ring{-100, -100};
  // The toggle has no text to search for, so its ring is found by its painted radius. The
  // comparison is exact, and the last match is used.
  for (const PaintedCircle& circle : view.painted().all<PaintedCircle>())
    if (circle.radius == 7.3f) ring = circle.center;
  view.click(ring);
  EXPECT_TRUE(view.app.model.find_task(id)->completed);
  EXPECT_FALSE(view.app.editor);
  EXPECT_FALSE(view.app.selected_task);
}

TEST_F(TaskRowTest, ActionsButtonRestsAtFiftyFivePercent) {
  const Rect row{{100, 100}, {500, 140}};
  const Rect visible{{0, 0}, {800, 600}};
  struct Case {
    const char* name;
    bool selected;
    Vec2 pointer;
    float opacity;
  };
  // The row spans x 100 to 500 and y 100 to 140, so the limits are x = 92 on the left, y = 96
  // above and y = 144 below. Each limit is tested on its last full value and one point beyond it.
  const std::vector<Case> cases = {
      {"away", false, {700, 400}, 0.55f},         {"over the row", false, {300, 120}, 1},
      {"8 left of the row", false, {92, 120}, 1}, {"9 left of the row", false, {91, 120}, 0.55f},
      {"4 above", false, {300, 96}, 1},           {"5 above", false, {300, 95}, 0.55f},
      {"4 below", false, {300, 144}, 1},          {"outside the visible area", false, {300, 120}, 0.55f},
      {"selected", true, {700, 400}, 1},
  };
  for (const Case& c : cases) {
    // This case repeats the pointer of "over the row" (300, 120), but its area ends at x = 200. It
    // is picked out by name, so the two strings must stay equal.
    const Rect area = std::string_view(c.name) == "outside the visible area" ? Rect{{0, 0}, {200, 600}} : visible;
    EXPECT_FLOAT_EQ(task_actions_opacity(c.selected, row, c.pointer, area), c.opacity) << c.name;
  }
}

// A task whose title and description run to 20 MB in the Inbox: the row draws a copy of the
// task cut to what it shows, its labels and tooltip are cut before they are copied, and a
// double click opens the editor on the plan's whole title, not on the row's copy.
TEST(TaskRowLongTitleTest, ARowHoldsWhatItShowsOfATwentyMegabyteTitle) {
  const LanguageScope english{Language::English};
  publish_palette(build_palette(Appearance::Nord, Accent::Theme));
  // Each round adds a two-byte character, a NUL and a four-byte character, so a cut has to respect
  // character boundaries and must not take the NUL for the end of the text.
  std::string title;
  while (title.size() < 20 * 1024 * 1024) title += std::string("Long words \u00e9") + '\0' + " \U0001F600 ";
  title += "end";
  CentralFrames view;
  Task& added = add_task(view.app.model, title);
  added.description = title;
  const RecordId id = added.id;
  view.app.view = ViewKind::Inbox;
  view.show();

  const Task& held = *view.app.model.find_task(id);
  const Task copy = shown_copy(held);
  // A code point takes at most four bytes in UTF-8, which turns the limit in code points into one
  // in bytes.
  EXPECT_LE(copy.title.size(), 4 * kShownTextCodePoints);
  EXPECT_LE(copy.description.size(), 4 * kShownTextCodePoints);
  EXPECT_TRUE(title.starts_with(copy.title) && title.starts_with(copy.description));
  // With the two long texts put back, a difference from the held task can only come from another
  // field.
  Task whole = copy;
  whole.title = title;
  whole.description = title;
  EXPECT_TRUE(whole == held) << "every other field copied as it is";

  // The title's button and its toggle are labelled with the start of the title.
  const AccessEntry* title_button = nullptr;
  std::size_t cut_labels = 0;
  for (const AccessEntry& entry : view.accessibility().entries()) {
    EXPECT_LE(entry.label.size(), 4 * kAccessLabelCodePoints + kCutMark.size());
    if (!entry.label.ends_with(kCutMark)) continue;
    EXPECT_TRUE(title.starts_with(entry.label.substr(0, entry.label.size() - kCutMark.size())));
    ++cut_labels;
    if (entry.role == AccessRole::Button) title_button = &entry;
  }
  EXPECT_EQ(cut_labels, 2u);
  ASSERT_NE(title_button, nullptr);
  const Vec2 centre = title_button->rect.center();
  view.move_to(centre);
  view.move_to(centre);
  EXPECT_TRUE(view.shown_tooltip().has_value());

  view.double_click(centre);
  ASSERT_TRUE(view.app.editor.has_value());
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, 20 MB each, on a
  // failure.
  EXPECT_TRUE(view.app.editor->task.title == title);
  EXPECT_TRUE(view.app.editor->task.description == title);
  EXPECT_TRUE(view.app.model.find_task(id)->title == title);
}

TEST(HideDetailsButtonTest, ClosesThePaneInTheSameFrameAndKeepsTheSelection) {
  const LanguageScope english(Language::English);
  publish_palette(build_palette(Appearance::Nord, Accent::Theme));
  testing::WidgetFrames frames;
  WorkspaceApp app;
  app.selected_task = 4;
  // Starts as true, so the test fails if the body never runs after the click.
  bool seen_after_click = true;
  Vec2 corner;
  const testing::FrameBody body = [&](GuiContext&, Ui& ui) {
    // Taken before the button is drawn, while the cursor is still at the button's corner; the
    // click lands 15 points inside it.
    corner = ui.cursor();
    hide_details_button(ui, app.details_visible);
    seen_after_click = app.details_visible;
  };
  frames.frame(body);
  frames.click(corner + Vec2{15, 15}, body);
  EXPECT_FALSE(app.details_visible);
  EXPECT_FALSE(seen_after_click);
  EXPECT_EQ(app.selected_task, 4u);
}

}  // namespace
}  // namespace planner::workspace
