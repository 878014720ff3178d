/*
 * Small value types with constexpr arithmetic. A Rect keeps two corners rather than a corner and a
 * size, and nothing puts them in order, so min may lie beyond max.
 */
#pragma once
// Points and rectangles in logical points, x to the right and y downward.

namespace planner::workspace {

struct Vec2 {
  float x = 0;
  float y = 0;

  bool operator==(const Vec2&) const = default;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }

struct Rect {
  Vec2 min;
  Vec2 max;

  static constexpr Rect from_min_size(Vec2 min, Vec2 size) { return {min, min + size}; }

  // Negative when the corners are the wrong way round, as intersect and shrink can leave them.
  constexpr float width() const { return max.x - min.x; }
  constexpr float height() const { return max.y - min.y; }
  constexpr Vec2 size() const { return {width(), height()}; }
  constexpr Vec2 center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
  // Edges count as inside.
  constexpr bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  constexpr Rect expand(float by) const { return {{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }
  // Shrinking by more than half a side turns the corners round: 10 wide, shrunk by 6, gives a
  // width of -2.
  constexpr Rect shrink(float by) const { return expand(-by); }
  // Rectangles that lie apart give an inverted result: x 0..10 with 20..30 becomes min 20, max 10,
  // which contains no point.
  constexpr Rect intersect(const Rect& o) const {
    return {{min.x > o.min.x ? min.x : o.min.x, min.y > o.min.y ? min.y : o.min.y},
            {max.x < o.max.x ? max.x : o.max.x, max.y < o.max.y ? max.y : o.max.y}};
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace planner::workspace
