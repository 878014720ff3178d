#pragma once
// Points and rectangles in the toolkit's logical pixels; y grows downwards.

namespace planner::workspace {

struct PointF {
  float x = 0;
  float y = 0;

  bool operator==(const PointF&) const = default;
};

// An axis-aligned rectangle from its top-left to its bottom-right corner.
struct RectF {
  PointF min;
  PointF max;

  bool contains(PointF point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  float centre_y() const { return (min.y + max.y) / 2; }

  bool operator==(const RectF&) const = default;
};

}  // namespace planner::workspace
