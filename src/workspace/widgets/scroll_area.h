#pragma once
// Scroll areas that fill the room left in their region.

#include <cstdint>
#include <functional>
#include <string_view>

#include "workspace/native/geometry.h"

namespace planner::workspace {

class Ui;

enum class ScrollAxes : std::uint8_t { Vertical, Both };

// A scroll area over all the room left to the right of and below the cursor, never shrinking
// to its content; `id` names it among its siblings and keeps its scroll position apart from
// other areas' (each view, project and tag has its own).
void filling_scroll_area(Ui& ui, std::string_view id, ScrollAxes axes, const std::function<void(Ui&)>& body);

// Scrolls the current scroll area so that the layout cursor comes to its top edge (from the
// next frame on), as far as the area can scroll.
void scroll_cursor_to_top(Ui& ui);

// What culled_item laid out: the item's rectangle, drawn or only kept as room.
struct CulledItem {
  Rect rect;
  bool drawn = false;
};

// One item of a long list: drawn by `body` while it lies in the region's visible area,
// otherwise only its room is kept (its height when last drawn, `estimate` before that),
// so that a list of thousands of rows costs little more than the rows in view. `key` tells
// the item from its siblings.
CulledItem culled_item(Ui& ui, std::uint64_t key, float estimate, const std::function<void(Ui&)>& body);

}  // namespace planner::workspace
