#pragma once
// A number dragged sideways or typed: a whole number kept within a range.

#include <cstdint>
#include <string_view>

namespace planner::workspace {

class Ui;

struct DragValueOptions {
  // Names the field among its siblings ("interval", "count").
  std::string_view id;
  std::uint32_t min = 0;
  std::uint32_t max = 0;
  // Change per point of drag.
  float speed = 0.25f;
  // Its width; 0 fits the widest value of the range.
  float width = 0;
};

// The value as a field; dragging changes it by `speed` a point, a double click types it.
// The result is clamped to the range (a stored value outside it is shown as stored until
// changed). Returns whether the user changed the value this frame.
bool drag_value(Ui& ui, std::uint32_t& value, const DragValueOptions& options);

}  // namespace planner::workspace
