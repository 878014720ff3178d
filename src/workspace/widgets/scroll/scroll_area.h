#pragma once
// Scroll areas that fill the room left in their region.

#include <cstddef>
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

// The `count` rows of a long list, each drawn by `row` with its index while it lies in the
// region's visible area or within `estimate` of it (so that the keyboard can move on to the
// next row), or while it holds the widget being edited; the room of each run of other rows
// is kept by one item (each row's height when last drawn, `estimate` before that), and runs
// of rows of the first drawn row's height are stepped over at once, so that a frame costs
// what the rows in view cost. Only the rows drawn at another height keep theirs. `id` names
// the list among its siblings. Returns the rows drawn.
std::size_t culled_rows(Ui& ui, std::string_view id, std::size_t count, float estimate,
                        const std::function<void(Ui&, std::size_t)>& row);

}  // namespace planner::workspace
