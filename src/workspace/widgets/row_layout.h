#pragma once
// Placing widgets beside one another: the next item on the same row, space, a row that
// wraps before it overflows, and a group laid out from the right edge leftwards.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "workspace/native/geometry.h"

namespace planner::workspace {

class Ui;

// The next widget goes on the row of the last one, `gap` points after it (the style's item
// spacing when negative).
void same_line(Ui& ui, float gap = -1);
// Empty space of `height` points before the next widget (no item spacing after it).
void add_space(Ui& ui, float height);
// The next widget goes at this screen position.
void set_cursor(Ui& ui, Vec2 position);

// Lays `body` out in a column `width` wide at the cursor (its widgets see only that room)
// and at least `min_height` high; the column is one item of the surrounding layout.
// Returns its rectangle.
Rect fixed_width_column(Ui& ui, float width, float min_height, const std::function<void(Ui&)>& body);

// Lays `body` out top to bottom as one item of the surrounding layout, so that the next
// item on the same line goes beside the whole stack. Returns the stack's rectangle.
Rect stacked(Ui& ui, const std::function<void(Ui&)>& body);

// Makes the region (or the stack or frame being laid out) reach the end of the room left on
// this row, without moving the cursor.
void fill_available_width(Ui& ui);

// Lays `body` out in exactly `width` points from the cursor: the room its widgets see ends
// there whatever the surrounding region's size (a dialog that fits its content), and the
// region is at least that wide.
void with_width(Ui& ui, float width, const std::function<void(Ui&)>& body);

// Runs `body` with its widgets named under `salt` and `index`, so that rows of a list keep
// their own widget state whatever comes before them.
void with_id_scope(Ui& ui, std::string_view salt, std::uint64_t index, const std::function<void(Ui&)>& body);

// A row that wraps: before each item, next() keeps it beside the last one when it still
// fits in the room left of the region, and starts a new line otherwise.
class WrappingRow {
 public:
  explicit WrappingRow(Ui& ui) : ui_(ui) {}
  // Call before laying out an item of this width.
  void next(float width);

 private:
  Ui& ui_;
  bool first_ = true;
};

// The left edges of items of known widths placed from `right` leftwards, `gap` apart: the
// first item is the rightmost. Returned in the items' order.
std::vector<float> right_to_left_lefts(float right, std::span<const float> widths, float gap);

// Lays items of known widths out from the region's right edge on the current row: call
// next() before each item, in the order of `widths` (rightmost first).
class RightToLeftGroup {
 public:
  RightToLeftGroup(Ui& ui, std::span<const float> widths, float gap);
  void next();
  // The same for an item `height` high set in the middle of a row `row_height` high from the
  // group's top: the row stays that high (or as high as its tallest item), not that plus the
  // item's drop.
  void next_centred(float height, float row_height);

 private:
  Ui& ui_;
  std::vector<float> lefts_;
  float top_;
  std::size_t at_ = 0;
};

}  // namespace planner::workspace
