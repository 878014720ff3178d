/*
 * Drives modal dialogs and the menu sheet through simulated frames, checking who takes a click,
 * which modal Escape closes, and how sizes and colours follow content, window and theme. Most
 * tests build a frame body, a callable that redraws the whole scene, and hand it to the harness
 * for every frame or input event. The body writes its results into captured variables, so they
 * hold what the latest frame reported. Stacking depends on the frame before, so scenes are drawn a
 * few times before input is sent. The tables of close rules and sheet sizes call plain functions
 * and draw nothing.
 */
#include "workspace/widgets/layers/modal_layer.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include "workspace/theme/apply_theme.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/dialog_modal.h"
#include "workspace/widgets/layers/menu_sheet.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

// Draws one dialog ("confirm-purge") with a line of text, keeping its response.
class ModalTest : public ::testing::Test {
 protected:
  // The returned body keeps the `name` pointer and `this`, so the string must outlive the body; a
  // literal does. Each run replaces `last`.
  FrameBody dialog(const char* name = "confirm-purge") {
    return [this, name](GuiContext& context, Ui& ui) {
      last = show_modal(context, ui.state(), themed_modal(ui.state(), name), [](Ui& inner) {
        text_label(inner, "Delete the task for good?", proportional_font(14), kWhite);
      });
    };
  }
  // A few frames, so the centred frame has found its size and place.
  void settle(const FrameBody& body) {
    for (int i = 0; i < 3; ++i) h.frame(body);
  }

  WidgetFrames h{{800, 600}};
  ModalResponse last;
};

TEST_F(ModalTest, ClickInsideTheFrameIsNotABackdropClickOutsideItIs) {
  const FrameBody body = dialog();
  settle(body);
  // Copied out, because the clicks below run more frames and each one overwrites `last`.
  const Rect frame = last.area.rect;
  // Stops the test here if the frame was never laid out; the clicks below aim at its rectangle.
  ASSERT_GT(frame.width(), 40);
  // The centre of the 800 by 600 window, with one point of slack for rounding.
  EXPECT_NEAR(frame.center().x, 400, 1);
  EXPECT_NEAR(frame.center().y, 300, 1);

  // Press and release run separate frames that each replace `last`, so a backdrop click in either
  // one is gathered here.
  bool inside_backdrop = false;
  h.press(frame.min + Vec2{5, 5}, body);
  inside_backdrop |= last.backdrop.clicked;
  h.release(body);
  inside_backdrop |= last.backdrop.clicked;
  EXPECT_FALSE(inside_backdrop);
  EXPECT_TRUE(last.area.clicked);
  EXPECT_FALSE(modal_should_close(last));

  // Far from the centred frame, close to the window's top-left corner, so the backdrop is what
  // lies under the pointer.
  h.press({20, 20}, body);
  h.release(body);
  EXPECT_TRUE(last.backdrop.clicked);
  EXPECT_TRUE(modal_should_close(last));
}

TEST_F(ModalTest, ThePanelsBehindTheBackdropTakeNoClicks) {
  Response behind;
  const FrameBody body = [&](GuiContext& context, Ui& ui) {
    // Laid out before the dialog, so the dialog's backdrop is drawn over it.
    behind = ui.allocate({100, 40}, Sense::Click);
    // Builds a fresh body and runs it at once. The name is the same in each frame, so it stays the
    // same dialog.
    dialog()(context, ui);
  };
  settle(body);
  // The button's own centre: a click there would reach the button if the backdrop let it through.
  h.click(behind.rect.center(), body);
  EXPECT_FALSE(behind.clicked);
  EXPECT_TRUE(last.backdrop.clicked);
}

TEST_F(ModalTest, EscapeClosesOnlyTheTopModalAndNotWhileAPopupIsOpen) {
  ModalResponse editor;
  ModalResponse search;
  // The search is drawn last, which makes it the top modal once a frame has passed.
  const FrameBody both = [&](GuiContext& context, Ui& ui) {
    editor = show_modal(context, ui.state(), themed_modal(ui.state(), "task-editor"), [](Ui&) {});
    search = show_modal(context, ui.state(), themed_modal(ui.state(), "planner-task-search"), [](Ui&) {});
  };
  settle(both);
  h.press_key(Key::Escape, both);
  // Both modals see the key; `topmost` is what keeps the editor open while the search closes.
  EXPECT_TRUE(editor.escape_pressed);
  EXPECT_FALSE(editor.topmost);
  EXPECT_TRUE(search.topmost);
  EXPECT_FALSE(modal_should_close(editor));
  EXPECT_TRUE(modal_should_close(search));

  // Marks a popup as open directly in the state, without drawing one. Escape then leaves even the
  // top modal open.
  h.state().open_popup = 42;
  h.press_key(Key::Escape, both);
  EXPECT_TRUE(search.any_popup_open);
  EXPECT_FALSE(modal_should_close(search));
}

TEST_F(ModalTest, AModalOpenedThisFrameIsTheTopOne) {
  bool second = false;
  ModalResponse first_modal;
  ModalResponse second_modal;
  const FrameBody body = [&](GuiContext& context, Ui& ui) {
    first_modal = show_modal(context, ui.state(), themed_modal(ui.state(), "task-editor"), [](Ui&) {});
    // Drawn only once `second` is set, so this modal is missing from the frame before the one it
    // opens in.
    if (second) second_modal = show_modal(context, ui.state(), themed_modal(ui.state(), "confirm-purge"), [](Ui&) {});
  };
  settle(body);
  EXPECT_TRUE(first_modal.topmost);
  second = true;
  // In its opening frame the second modal has no place in the previous order, and
  // `ModalStack::enter` counts such a modal as top. The first one was last in that order and still
  // counts as top too, so it is checked only after one more frame.
  h.frame(body);
  EXPECT_TRUE(second_modal.topmost);
  h.frame(body);
  EXPECT_FALSE(first_modal.topmost);
  EXPECT_TRUE(second_modal.topmost);
}

TEST(ModalClosing, RulesOfEachModal) {
  struct Case {
    ModalKind modal;
    ModalCloseSignals signals;  // backdrop, escape, topmost, popup open
    bool closes;
  };
  // A backdrop click closes the menu sheet and the task search, but not the editor, the name
  // dialog or the confirmations. Escape closes the sheet and the search only when they are
  // topmost. The rows for the editor, name dialog and confirmations expect Escape to close them
  // without `topmost`. An open popup holds Escape back for the sheet and the editor, but not for
  // the name dialog or the purge confirmation.
  const Case cases[] = {
      {ModalKind::MenuSheet, {true, false, false, true}, true},
      {ModalKind::MenuSheet, {false, true, true, false}, true},
      {ModalKind::MenuSheet, {false, true, false, false}, false},
      {ModalKind::MenuSheet, {false, true, true, true}, false},
      {ModalKind::TaskSearch, {true, false, true, false}, true},
      {ModalKind::TaskSearch, {false, true, true, false}, true},
      {ModalKind::TaskSearch, {false, true, false, false}, false},
      {ModalKind::TaskEditor, {true, false, true, false}, false},
      {ModalKind::TaskEditor, {false, true, false, false}, true},
      {ModalKind::TaskEditor, {false, true, true, true}, false},
      {ModalKind::NameDialog, {true, false, true, false}, false},
      {ModalKind::NameDialog, {false, true, false, true}, true},
      {ModalKind::PurgeConfirmation, {true, false, true, false}, false},
      {ModalKind::PurgeConfirmation, {false, true, false, true}, true},
      {ModalKind::RestoreConfirmation, {true, false, true, false}, false},
      {ModalKind::RestoreConfirmation, {false, true, false, false}, true},
      {ModalKind::RestoreConfirmation, {false, false, true, false}, false},
  };
  // A failed row does not end the loop, so the message spells out the modal and its signals to
  // tell which row it was.
  for (const Case& c : cases)
    EXPECT_EQ(modal_closes(c.modal, c.signals), c.closes)
        << static_cast<int>(c.modal) << " backdrop " << c.signals.backdrop_clicked << " escape " << c.signals.escape
        << " topmost " << c.signals.topmost << " popup " << c.signals.popup_open;
}

TEST_F(ModalTest, ADarkToLightSwitchChangesTheBackdropOnTheNextFrame) {
  // Switched on before any frame is drawn, since the backdrop is looked up among the painted
  // shapes.
  h.record(true);
  const FrameBody body = dialog();
  // Finds the backdrop as the first filled rectangle that covers exactly the 800 by 600 window.
  const auto backdrop_alpha = [&] {
    for (const PaintedFilledRect& rect : h.painted().all<PaintedFilledRect>())
      if (rect.rect == Rect{{0, 0}, {800, 600}}) return static_cast<int>(rect.fill.a);
    // Nothing covered the window. No expected alpha is negative, so a missing backdrop fails the
    // comparison.
    return -1;
  };
  settle(body);
  EXPECT_EQ(backdrop_alpha(), 92);
  apply_theme(h.context(), h.state().styles, Appearance::CatppuccinLatte, Accent::Theme);
  // A single frame, so a backdrop colour kept from the dark theme would still show 92 here.
  h.frame(body);
  EXPECT_EQ(backdrop_alpha(), 52);
  // The frame takes the light style's window fill at once too.
  EXPECT_EQ(themed_modal(h.state(), "confirm-purge").frame->fill, read_palette().surface);
  // Puts a dark theme back: `read_palette()` takes no context, so the palette is shared with the
  // tests that run after this one.
  apply_theme(h.context(), h.state().styles, Appearance::Nord, Accent::Theme);
}

TEST_F(ModalTest, TitleRowReportsItsCloseButtonOnce) {
  bool closed = false;
  int closes = 0;
  Rect row;
  const FrameBody body = [&](GuiContext& context, Ui& ui) {
    show_modal(context, ui.state(), themed_modal(ui.state(), "entity-editor"), [&](Ui& inner) {
      inner.set_min_width(300);
      // The item rectangle read next belongs to the last item laid out, so nothing may be drawn
      // between this call and that read.
      closed = dialog_title_row(inner, "New project");
      // The last item of the row is its close button.
      row = {{ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y},
             {ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y}};
    });
    // Counts the frames that report a close, so a click reported twice would give 2.
    closes += closed ? 1 : 0;
  };
  settle(body);
  EXPECT_FLOAT_EQ(row.width(), 30);
  EXPECT_EQ(closes, 0);
  // The dialog fits its content: a row that fills its width does not widen it frame by frame.
  const Rect settled = row;
  h.frame(body);
  EXPECT_EQ(row, settled);
  h.click(row.center(), body);
  // One more frame without input, in which a repeated report would raise the count.
  h.frame(body);
  EXPECT_EQ(closes, 1);
}

TEST(MenuSheet, ContentIsTheScreenLess28AndAtLeastOne) {
  EXPECT_EQ(menu_sheet_content_size({510, 500}), (Vec2{482, 472}));
  // 28 - 28 is 0 and is raised to 1, while 29 - 28 is 1 already. The next line would go negative
  // on both axes.
  EXPECT_EQ(menu_sheet_content_size({28, 29}), (Vec2{1, 1}));
  EXPECT_EQ(menu_sheet_content_size({10, 0}), (Vec2{1, 1}));
}

TEST(MenuSheet, FrameCoversTheWindowAndFollowsItsSize) {
  WidgetFrames h{{510, 500}};
  h.record(true);
  MenuSheet sheet = MenuSheet::Sections;
  bool editing = true;
  Vec2 body_size;
  ModalResponse response;
  const FrameBody body = [&](GuiContext& context, Ui& ui) {
    show_menu_sheet(context, ui.state(), sheet, editing, [&](Ui& inner, MenuSheet&) {
      body_size = {inner.available_width(), 0};
    });
  };
  h.frame(body);
  h.frame(body);
  const Color background = read_palette().background;
  bool covered = false;
  // Other rectangles are painted too, so one that matches the whole window in the background
  // colour is enough.
  for (const PaintedFilledRect& rect : h.painted().all<PaintedFilledRect>())
    covered |= rect.rect == Rect{{0, 0}, {510, 500}} && rect.fill == background;
  EXPECT_TRUE(covered);
  // 510 less the 28 points of margin, 14 on each side.
  EXPECT_FLOAT_EQ(body_size.x, 482);

  h.resize({640, 520});
  h.frame(body);
  // Cleared, so the match at the old size cannot pass for one at the new size.
  covered = false;
  for (const PaintedFilledRect& rect : h.painted().all<PaintedFilledRect>())
    covered |= rect.rect == Rect{{0, 0}, {640, 520}} && rect.fill == background;
  EXPECT_TRUE(covered);
}

TEST(MenuSheet, EscapeAndTheCloseButtonCloseItAndEndTheEditMode) {
  WidgetFrames h{{510, 500}};
  MenuSheet sheet = MenuSheet::QuickAccessBar;
  bool editing = true;
  const FrameBody body = [&](GuiContext& context, Ui& ui) {
    show_menu_sheet(context, ui.state(), sheet, editing, [](Ui&, MenuSheet&) {});
  };
  h.frame(body);
  h.frame(body);
  h.press_key(Key::Escape, body);
  EXPECT_EQ(sheet, MenuSheet::Closed);
  EXPECT_FALSE(editing);

  // Escape closed the sheet and ended the edit mode, so both are set again before the close button
  // is tried.
  sheet = MenuSheet::Sections;
  editing = true;
  h.frame(body);
  h.frame(body);
  // The close button: 44 points at the right end of the header, inside the 14-point margin.
  h.click({510 - 14 - 22, 14 + 22}, body);
  EXPECT_EQ(sheet, MenuSheet::Closed);
  EXPECT_FALSE(editing);
}

}  // namespace
}  // namespace planner::workspace
