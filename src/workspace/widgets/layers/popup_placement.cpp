/*
 * Finds a popup's rectangle in two passes, first vertical, then horizontal. The order matters: a
 * popup too tall for the window gains a scroll bar, and the horizontal pass must place that
 * greater width.
 */
#include "workspace/widgets/layers/popup_placement.h"

#include <algorithm>

namespace planner::workspace {

namespace {

// The top of a popup `height` tall on one side of the anchor.
float top_on(PopupSide side, const Rect& anchor, float height) {
  return side == PopupSide::Below ? anchor.max.y : anchor.min.y - height;
}

// Touching an edge counts as fitting, so a popup exactly as tall as the window does not scroll.
bool fits_vertically(float top, float height, const Rect& window) {
  return top >= window.min.y && top + height <= window.max.y;
}

PopupSide other(PopupSide side) { return side == PopupSide::Below ? PopupSide::Above : PopupSide::Below; }

}  // namespace

PopupPlacement place_popup(const Rect& anchor, Vec2 size, const Rect& window, PopupSide side, float scrollbar_width) {
  PopupPlacement placement;
  float height = size.y;
  float width = size.x;
  float top = 0;
  if (height > window.height()) {
    placement.scrolls = true;
    height = window.height();
    width += scrollbar_width;
    top = window.min.y;
  } else if (const float asked = top_on(side, anchor, height); fits_vertically(asked, height, window)) {
    top = asked;
  } else if (const float flipped = top_on(other(side), anchor, height); fits_vertically(flipped, height, window)) {
    top = flipped;
  } else {
    // Neither side fits, but the height does, so the bounds are in order. A top of 330 for a
    // height of 600 in a window of 768 becomes 168.
    top = std::clamp(asked, window.min.y, window.max.y - height);
  }

  width = std::min(width, window.width());
  float left = anchor.min.x;
  if (left + width > window.max.x) left = anchor.max.x - width;
  // The width was cut to the window's, so the bounds are in order here too. An anchor at -20 gives
  // a left edge of 0.
  left = std::clamp(left, window.min.x, window.max.x - width);
  placement.rect = Rect::from_min_size({left, top}, {width, height});
  return placement;
}

}  // namespace planner::workspace
