#pragma once
// Typed drag and drop over the toolkit's one payload in flight. A payload type names its
// kind (`static constexpr std::string_view kDragKind`, at most 32 bytes) and is copied by
// value; a target sees only payloads of its own kind.
//
// A drag starts when the primary button, pressed on a source, moves past the toolkit's drag
// threshold; its payload lives while the button is held, also when the source is no longer
// drawn, and ends on release (taken by a target or not) or on cancel().

#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

template <typename T>
concept DragPayload = std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T> && requires {
  { T::kDragKind } -> std::convertible_to<std::string_view>;
};

namespace drag_detail {
// The payload's bytes when one of the kind is in flight, else null.
const void* payload_of_kind(std::string_view kind, std::size_t size);
// Makes the widget a source of the kind: while a drag from it runs, the payload is set.
// Returns whether a drag from this widget is running.
bool source(Ui& ui, Response& widget, std::string_view kind, const void* data, std::size_t size);
// Whether the primary button was released this frame.
bool released();
}  // namespace drag_detail

class DragAndDrop {
 public:
  // The payload in flight, when it is of kind T.
  template <DragPayload T>
  static std::optional<T> peek() {
    const void* bytes = drag_detail::payload_of_kind(T::kDragKind, sizeof(T));
    if (bytes == nullptr) return std::nullopt;
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }
  // The payload in flight when it is of kind T; the drag ends (as by cancel()).
  template <DragPayload T>
  static std::optional<T> take() {
    std::optional<T> value = peek<T>();
    if (value) cancel();
    return value;
  }
  // Ends the drag in flight, if any: its payload is gone and its source no longer pressed,
  // so the drag does not start again until the button is pressed anew.
  static void cancel();
  // Whether any payload is in flight.
  static bool active();
};

// The pointer shows that something is being dragged (the move cursor stands for
// "grabbing"), for this frame.
void show_dragging_cursor();

// Call right after laying out a clickable widget: the widget becomes a drag source of
// `payload`. A drag never also reports a click on its source: while a drag from the widget
// runs, and on the frame it ends, `widget.clicked` is cleared. Shows the hand over the
// source and the move cursor while dragging. Returns whether a drag from it runs.
template <DragPayload T>
bool drag_source(Ui& ui, Response& widget, const T& payload) {
  return drag_detail::source(ui, widget, T::kDragKind, &payload, sizeof(T));
}

// The payload of kind T released over the target this frame, taken (once); none otherwise.
template <DragPayload T>
std::optional<T> drop_target(const Response& target) {
  if (!target.pointer_over || !drag_detail::released()) return std::nullopt;
  return DragAndDrop::take<T>();
}

}  // namespace planner::workspace
