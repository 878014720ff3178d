#pragma once
// The order in which Tab and Shift+Tab move the keyboard focus: the widgets able to take it,
// as each frame lays them out, inside the layer that holds the keyboard (the top modal or
// popup; the window itself when none is open).

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "workspace/widgets/response.h"

namespace planner::workspace {

enum class FocusKind : std::uint8_t {
  Widget,     // a clickable widget: the focus outline, Space and Enter click it
  TextField,  // a text field: it takes the typing and shows its caret
};

struct FocusStop {
  WidgetId id = 0;
  FocusKind kind = FocusKind::Widget;
  // The layer it lies in (0: the window itself).
  WidgetId layer = 0;

  bool operator==(const FocusStop&) const = default;
};

class FocusOrder {
 public:
  // This frame's stops become the frame before's, and the frame's requests are forgotten.
  void begin_frame();

  // A modal or popup's content is laid out between these: the layer entered last in a frame
  // holds the keyboard in the next one.
  void enter_layer(WidgetId layer);
  void leave_layer();
  // The layer laid out now (0: the window itself).
  WidgetId current_layer() const { return layers_.empty() ? 0 : layers_.back(); }
  // The layer that holds the keyboard: the one entered last in the frame before.
  WidgetId keyboard_layer() const { return keyboard_layer_; }

  // Records the next stop of this frame, in layout order (a widget laid out twice counts once).
  void add(WidgetId id, FocusKind kind);

  // The stop of the widget in the frame before, if it was laid out then.
  std::optional<FocusStop> stop_of(WidgetId id) const;
  // The stop that Tab (or Shift+Tab, `backward`) reaches from the widget: the next (previous)
  // one of the keyboard's layer, wrapping at its ends; from a widget outside that layer (or
  // none), its first (last). None when the layer has no stop.
  std::optional<FocusStop> step(WidgetId from, bool backward) const;

  // The widget that takes the focus when it is laid out in this frame (a Tab reached it).
  WidgetId moving_to = 0;
  // The widget that Space or Enter clicks in this frame.
  WidgetId activated = 0;
  // The widget the pointer pressed or Tab reached last: Tab goes on from it while the
  // toolkit's focus stays there (the toolkit also gives a window's first widget its focus
  // unseen, which is no place to go on from).
  WidgetId anchor = 0;
  // Whether the anchor shows its focus: reached with the keyboard, and no press since.
  bool shown = false;
  // Tab presses (true: with Shift) taken in a frame whose characters the text field being
  // edited reads first; they move the focus in the next frame.
  std::vector<bool> waiting_tabs;

 private:
  std::vector<FocusStop> previous_;
  std::vector<FocusStop> current_;
  std::unordered_set<WidgetId> added_;
  std::vector<WidgetId> layers_;
  WidgetId keyboard_layer_ = 0;
  WidgetId last_entered_ = 0;
};

}  // namespace planner::workspace
