#pragma once
// Where a popup goes so that the whole of it stays inside the window: a plain function of
// the rectangle it opens from, its size and the window, tested without a window.

#include "workspace/native/geometry.h"

namespace planner::workspace {

// The side of its anchor a popup asks to open on.
enum class PopupSide : unsigned char { Below, Above };

struct PopupPlacement {
  // The popup's rectangle, inside the window.
  Rect rect;
  // The popup is cut to the window's height: its body scrolls.
  bool scrolls = false;

  bool operator==(const PopupPlacement&) const = default;
};

// Places a popup of `size` opened from `anchor` (a button's rectangle, or a point for a menu
// opened at the pointer) inside `window`. Vertically: on the asked side when it fits there
// (below: its top on the anchor's bottom; above: its bottom on the anchor's top), else on the
// other side when it fits there, else moved up or down until it fits, over the anchor; a popup
// taller than the window takes the window's height and scrolls, and is then
// `scrollbar_width` wider. Horizontally: its left edge on the anchor's left edge when it fits,
// else its right edge on the anchor's right edge, else against the window's right edge; a
// popup wider than the window takes the window's width.
PopupPlacement place_popup(const Rect& anchor, Vec2 size, const Rect& window, PopupSide side, float scrollbar_width);

}  // namespace planner::workspace
