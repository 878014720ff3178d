/*
 * Checks how Tab, Shift+Tab, Space and Enter move and use the keyboard focus. Two tests drive a
 * FocusOrder by hand: widgets are added while a frame is laid out, and begin_frame turns them into
 * the stops that step and stop_of answer from. The others draw widgets through WidgetFrames,
 * running a frame body anew for each frame and reading the responses it left in variables outside.
 * Because the order in use is the one laid out in the frame before, a test draws a frame before it
 * relies on a change in what is shown.
 */
#include "workspace/widgets/keyboard_focus.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "workspace/native/gui_context.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/focus_order.h"
#include "workspace/widgets/layers/modal_layer.h"
#include "workspace/widgets/testing/widget_frames.h"
#include "workspace/widgets/text/text_field.h"
#include "workspace/widgets/toggle_switch.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

TEST(FocusOrder, TabGoesRoundTheKeyboardsLayerInLayoutOrder) {
  FocusOrder order;
  order.add(1, FocusKind::Widget);
  order.add(2, FocusKind::TextField);
  order.add(1, FocusKind::Widget);  // laid out twice: one stop
  order.add(3, FocusKind::Widget);
  // Makes the stops added so far the ones that can be reached, and starts an empty list for the
  // next frame. Without this call step would not yet see them.
  order.begin_frame();
  struct Case {
    WidgetId from;
    bool backward;
    WidgetId to;
  };
  // From 3 forward and from 1 backward the step wraps round. An identifier that is no stop (0 or
  // 99) enters the order at its near end: the first stop going forward, and for 0 going backward
  // the last.
  for (const Case& c : {Case{1, false, 2}, Case{2, false, 3}, Case{3, false, 1}, Case{1, true, 3}, Case{3, true, 2},
                        Case{0, false, 1}, Case{0, true, 3}, Case{99, false, 1}}) {
    const std::optional<FocusStop> stop = order.step(c.from, c.backward);
    ASSERT_TRUE(stop) << c.from;
    EXPECT_EQ(stop->id, c.to) << c.from << (c.backward ? " back" : "");
  }
  EXPECT_EQ(order.stop_of(2)->kind, FocusKind::TextField);
  EXPECT_FALSE(order.stop_of(99));
  // A second begin_frame with nothing added between stands for a frame that drew no widget: the
  // old stops are dropped, not kept.
  order.begin_frame();
  EXPECT_FALSE(order.step(1, false)) << "nothing laid out, nothing to reach";
}

TEST(FocusOrder, TheLayerEnteredLastHoldsTheKeyboardInTheNextFrame) {
  FocusOrder order;
  order.add(1, FocusKind::Widget);
  order.enter_layer(50);  // a popup of the window
  order.add(2, FocusKind::Widget);
  order.leave_layer();
  order.add(3, FocusKind::Widget);
  order.enter_layer(60);  // a modal drawn later, with a popup inside it
  order.add(4, FocusKind::Widget);
  order.enter_layer(70);
  order.add(5, FocusKind::Widget);
  order.add(6, FocusKind::Widget);
  order.leave_layer();
  order.add(7, FocusKind::Widget);
  order.leave_layer();
  order.begin_frame();
  // 70 wins although 60 is left after it: what counts is which layer was entered last, not which
  // was left last.
  EXPECT_EQ(order.keyboard_layer(), 70u);
  // 7 was added after layer 70 was left but before 60 was, so it belongs to 60 again: layers nest
  // like a stack.
  EXPECT_EQ(order.stop_of(7)->layer, 60u);
  // 6 is the last stop of layer 70, so the step wraps to 5 and passes over 7, which was laid out
  // next but in layer 60.
  EXPECT_EQ(order.step(6, false)->id, 5u);
  EXPECT_EQ(order.step(1, false)->id, 5u) << "from outside the layer: its first widget";
  EXPECT_EQ(order.step(1, true)->id, 6u);
}

// Three clickable widgets in a column, with their clicks counted and their last responses.
struct Column {
  std::array<Response, 3> widgets{};
  std::array<int, 3> clicks{};
  int shown = 3;

  // The body holds a pointer to this Column, so the Column must stay alive and in place while the
  // body is used.
  FrameBody body() {
    return [this](GuiContext&, Ui& ui) {
      // Slots from `shown` on are left untouched: they keep the response of the last frame that
      // drew them, `focused` included.
      for (int i = 0; i < shown; ++i) {
        const auto k = static_cast<std::size_t>(i);
        widgets[k] = ui.allocate({120, 30}, Sense::Click);
        if (widgets[k].clicked) ++clicks[k];
      }
    };
  }
  // The index of the first widget whose last response was focused, or -1 when there is none.
  int focused() const {
    for (std::size_t k = 0; k < widgets.size(); ++k)
      if (widgets[k].focused) return static_cast<int>(k);
    return -1;
  }
};

TEST(KeyboardFocus, TabAndShiftTabMoveThroughTheWidgetsWrappingAtTheEnds) {
  WidgetFrames frames;
  Column column;
  const FrameBody body = column.body();
  frames.frame(body);
  EXPECT_EQ(column.focused(), -1) << "nothing takes the focus by itself";
  frames.frame(body);
  EXPECT_EQ(column.focused(), -1);
  // With nothing focused the first Tab enters at widget 0; the fourth wraps from 2 back to 0.
  for (const int expected : {0, 1, 2, 0}) {
    frames.press_key(Key::Tab, body);
    EXPECT_EQ(column.focused(), expected);
  }
  // Goes on from widget 0, where the loop above ended: back over the start to 2, then to 1.
  for (const int expected : {2, 1}) {
    frames.press_key(Key::Tab, body, Modifiers{.shift = true});
    EXPECT_EQ(column.focused(), expected);
  }
  EXPECT_TRUE(widget_has_keyboard_focus(frames.state()));
  EXPECT_EQ(column.clicks, (std::array<int, 3>{0, 0, 0})) << "moving the focus clicks nothing";
}

TEST(KeyboardFocus, SpaceAndEnterClickTheFocusedWidgetOncePerPress) {
  WidgetFrames frames;
  Column column;
  const FrameBody body = column.body();
  frames.frame(body);
  frames.frame(body);
  // Without a focused widget Space is left to the shortcuts.
  bool space_seen = false;
  // The widgets are drawn before the key is asked for, so `space_seen` tells whether they left the
  // press unused.
  frames.press_key(Key::Space, [&](GuiContext& context, Ui& ui) {
    body(context, ui);
    space_seen = context.input().key_pressed(Key::Space, Modifiers::none());
  });
  EXPECT_TRUE(space_seen);
  EXPECT_EQ(column.clicks, (std::array<int, 3>{0, 0, 0}));

  // Two Tabs from no focus: widget 0, then widget 1, the one whose count goes up below.
  frames.press_key(Key::Tab, body);
  frames.press_key(Key::Tab, body);
  frames.press_key(Key::Space, [&](GuiContext& context, Ui& ui) {
    body(context, ui);
    space_seen = context.input().key_pressed(Key::Space, Modifiers::none());
  });
  EXPECT_FALSE(space_seen) << "the click took the key";
  EXPECT_EQ(column.clicks, (std::array<int, 3>{0, 1, 0}));
  // A frame without a key adds nothing: the click lasts for the one frame of the press.
  frames.frame(body);
  EXPECT_EQ(column.clicks, (std::array<int, 3>{0, 1, 0}));
  frames.press_key(Key::Enter, body);
  EXPECT_EQ(column.clicks, (std::array<int, 3>{0, 2, 0}));
  // A held key's repetitions click nothing more.
  KeyEvent repeat{.key = Key::Space, .pressed = true, .repeat = true, .modifiers = {}, .toolkit_key = -1};
  // Queued by hand so that the event carries the repeat flag.
  frames.driver().queue(repeat);
  frames.frame(body);
  EXPECT_EQ(column.clicks, (std::array<int, 3>{0, 2, 0}));
  // With Shift, Space is no click.
  frames.press_key(Key::Space, body, Modifiers{.shift = true});
  EXPECT_EQ(column.clicks, (std::array<int, 3>{0, 2, 0}));
  // Clicking by key leaves the focus where it was, as does the press with Shift.
  EXPECT_EQ(column.focused(), 1);
}

TEST(KeyboardFocus, AClickFocusesWithoutTheOutlineAndTabGoesOnFromThere) {
  WidgetFrames frames;
  frames.record(true);
  Column column;
  const FrameBody body = column.body();
  frames.frame(body);
  // The click aims at the rectangle stored by the frame before, so that frame has to be drawn
  // first.
  frames.click(column.widgets[1].rect.center(), body);
  EXPECT_EQ(column.clicks[1], 1);
  EXPECT_EQ(column.focused(), -1) << "a click shows no outline";
  EXPECT_FALSE(widget_has_keyboard_focus(frames.state()));
  // Space after a click is not a second click.
  frames.press_key(Key::Space, body);
  EXPECT_EQ(column.clicks[1], 1);
  frames.press_key(Key::Tab, body);
  // Widget 2 follows the clicked widget 1: the click did set the place Tab starts from, though no
  // response said `focused`.
  EXPECT_EQ(column.focused(), 2);
  // A press anywhere hides the outline again.
  frames.click({700, 500}, body);
  EXPECT_EQ(column.focused(), -1);
}

TEST(KeyboardFocus, TheFocusedToggleShowsTheOutline) {
  WidgetFrames frames;
  // Recording is turned on for the painted rectangles that `outlined` searches.
  frames.record(true);
  bool on = false;
  Response row;
  const FrameBody body = [&](GuiContext&, Ui& ui) { row = labeled_toggle_switch(ui, "Day schedule", on); };
  frames.frame(body);
  frames.frame(body);
  // Colour and stroke width must both match, so another accent-coloured rectangle with a different
  // stroke is not taken for the outline.
  const auto outlined = [&] {
    for (const PaintedRect& rect : frames.painted().all<PaintedRect>())
      if (rect.stroke.color == read_palette().accent && rect.stroke.width == 1.5f) return true;
    return false;
  };
  EXPECT_FALSE(outlined());
  frames.press_key(Key::Tab, body);
  EXPECT_TRUE(row.focused);
  EXPECT_TRUE(outlined());
  frames.press_key(Key::Space, body);
  EXPECT_TRUE(on);
  // Unlike a click with the pointer, a click by key keeps the outline.
  EXPECT_TRUE(outlined());
}

TEST(KeyboardFocus, TabReachesTextFieldsAndLeavesThemWithTheirText) {
  WidgetFrames frames;
  Column column;
  std::string text = "milk";
  TextFieldResponse field;
  // The Tab order is widget slot 0, the text field, then slot 2, drawn after the field. Slot 1 is
  // never filled here.
  const FrameBody body = [&](GuiContext& context, Ui& ui) {
    column.shown = 1;
    column.body()(context, ui);
    field = text_field(ui, "note", text, TextFieldOptions{});
    column.widgets[2] = ui.allocate({120, 30}, Sense::Click);
  };
  frames.frame(body);
  frames.press_key(Key::Tab, body);
  frames.press_key(Key::Tab, body);
  // The field is checked only after further frames. No key is pressed in them, so it gets the
  // focus from the two Tabs alone.
  frames.driver().frames_until_input_taken(
      [&](GuiContext& context) { testing::with_root_region(context, frames.state(), body); });
  frames.frame(body);
  frames.frame(body);
  EXPECT_EQ(focused_text_field(), field.response.id);
  frames.press_key(Key::Tab, body);
  // 0 means that no text field has the focus. The Tab moved on to the next widget and, as the last
  // check shows, put nothing into the text.
  EXPECT_EQ(focused_text_field(), 0u);
  EXPECT_TRUE(column.widgets[2].focused);
  EXPECT_EQ(text, "milk");
}

TEST(KeyboardFocus, AModalKeepsTheFocusAmongItsOwnWidgets) {
  WidgetFrames frames;
  std::array<Response, 2> inside{};
  Response outside;
  bool open = false;
  ModalSettings modal_settings;
  modal_settings.id = 42;
  // The outside widget is drawn in each frame, open or not, so what keeps Tab from it is the
  // modal's layer and not its absence.
  const FrameBody body = [&](GuiContext& context, Ui& ui) {
    outside = ui.allocate({120, 30}, Sense::Click);
    if (!open) return;
    (void)show_modal(context, ui.state(), modal_settings, [&](Ui& modal) {
      inside[0] = modal.allocate({80, 30}, Sense::Click);
      inside[1] = modal.allocate({80, 30}, Sense::Click);
    });
  };
  frames.frame(body);
  frames.press_key(Key::Tab, body);
  EXPECT_TRUE(outside.focused);
  open = true;
  // The first frame with the modal lays its widgets out; from the second on, the order holds them
  // and the modal has the keyboard.
  frames.frame(body);
  frames.frame(body);
  EXPECT_FALSE(outside.focused) << "behind the modal";
  // Three Tabs over two widgets: the third wraps to the first inside the modal instead of going on
  // to the window.
  for (const std::size_t expected : {0u, 1u, 0u}) {
    frames.press_key(Key::Tab, body);
    EXPECT_TRUE(inside[expected].focused) << expected;
    EXPECT_FALSE(outside.focused);
  }
  open = false;
  // Two frames again: the order of the first still comes from a frame that drew the modal.
  frames.frame(body);
  frames.frame(body);
  frames.press_key(Key::Tab, body);
  EXPECT_TRUE(outside.focused) << "back in the window once the modal is gone";
}

TEST(KeyboardFocus, AWidgetNoLongerDrawnLosesTheFocus) {
  WidgetFrames frames;
  Column column;
  const FrameBody body = column.body();
  frames.frame(body);
  for (int i = 0; i < 3; ++i) frames.press_key(Key::Tab, body);
  EXPECT_EQ(column.focused(), 2);
  column.shown = 2;
  frames.frame(body);
  frames.frame(body);
  // Asks the state and not column.focused(), because slot 2 is no longer written and still holds
  // its old focused response.
  EXPECT_FALSE(widget_has_keyboard_focus(frames.state()));
  column.shown = 3;
  frames.frame(body);
  EXPECT_EQ(column.focused(), -1) << "the widget back is not focused again by itself";
  // With no widget focused, Space has nothing to click, so even the widget that had the focus
  // before counts none.
  frames.press_key(Key::Space, body);
  EXPECT_EQ(column.clicks, (std::array<int, 3>{0, 0, 0}));
  frames.press_key(Key::Tab, body);
  EXPECT_EQ(column.focused(), 0);
}

}  // namespace
}  // namespace planner::workspace
