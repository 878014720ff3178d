#pragma once
// What a widget reports about itself in one frame.

#include <cstdint>
#include <string>

#include "workspace/native/geometry.h"

namespace planner::workspace {

// The toolkit's identifier of a widget (0: none).
using WidgetId = std::uint32_t;

struct Response {
  Rect rect;
  WidgetId id = 0;
  // A primary click or the toolkit's keyboard activation.
  bool clicked = false;
  bool double_clicked = false;
  bool secondary_clicked = false;
  // The pointer rests on the widget and the widget takes input.
  bool hovered = false;
  // The primary button went down on the widget and is still held.
  bool held = false;
  // The widget has keyboard focus (shown to the user: not after a mouse click).
  bool focused = false;
  // The widget was laid out in an enabled region.
  bool enabled = true;
  // The pointer lies over the widget, whether or not it takes input (for disabled tooltips).
  bool pointer_over = false;
  // The text a tooltip shows while the pointer rests on the widget.
  std::string hover_text;
};

}  // namespace planner::workspace
