/*
 * Turns an icon value into strokes, frames, circles and dots on a painter. paint_icon builds one
 * IconPen holding the centre, the scale and the stroke, and wraps it in a Drawing; paint then
 * picks the shapes for the icon, written in grid units with the origin at the icon's centre and y
 * growing downward. Each Drawing helper maps its points through the pen just before handing them
 * to the painter, so the shape tables never deal with size or position. Later shapes are painted
 * over earlier ones.
 */
#include "workspace/widgets/icon.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "workspace/widgets/ring_points.h"

namespace planner::workspace {

namespace {

// Indexed by the enumerator's numeric value, so the order must match the Icon enum exactly. A name
// too many fails to compile, but one too few leaves an empty name at the end.
constexpr std::string_view kNames[kIconCount] = {
    "Inbox", "Today",       "Upcoming",     "Someday",     "Calendar", "Board", "Matrix",      "Timeline",  "Habits",
    "Focus", "Archive",     "Trash",        "Settings",    "Search",   "Add",   "Reminder",    "Repeat",    "Sun",
    "Moon",  "Sidebar",     "Menu",         "Edit",        "Close",    "More",  "Note",        "Event",     "Priority",
    "Tag",   "ChevronLeft", "ChevronRight", "ChevronDown", "Check",    "Undo",  "DetailsPane", "Checklist", "Filter"};

// Drawing helpers in grid units.
class Drawing {
 public:
  explicit Drawing(const IconPen& pen) : pen_(pen) {}

  void line(Vec2 a, Vec2 b) const { pen_.painter.line(pen_.at(a), pen_.at(b), pen_.stroke); }
  void polyline(std::initializer_list<Vec2> grid) const { pen_.painter.polyline(map(grid), pen_.stroke); }
  void closed(std::initializer_list<Vec2> grid) const { pen_.painter.closed_polygon(map(grid), pen_.stroke); }
  // A std::array does not convert to an initializer_list, so computed point sets need this
  // overload.
  template <std::size_t N>
  void polyline(const std::array<Vec2, N>& grid) const {
    std::vector<Vec2> points;
    for (Vec2 p : grid) points.push_back(pen_.at(p));
    pen_.painter.polyline(points, pen_.stroke);
  }
  // A radius is a length, not a position: it is scaled by the unit but never shifted by the
  // centre.
  void circle(Vec2 c, float r) const { pen_.painter.circle(pen_.at(c), r * pen_.unit, pen_.stroke); }
  void dot(Vec2 c, float r) const { pen_.painter.disc(pen_.at(c), r * pen_.unit, pen_.stroke.color); }
  // Corners of k units, truncated to whole points.
  void frame(Vec2 a, Vec2 b, float corner) const {
    // At size 8 the unit is 0.5, so a corner of 1.5 gives 0.75 and truncates to 0, a square
    // corner; at size 32 it gives 3.
    const float rounding = std::clamp(std::trunc(corner * pen_.unit), 0.0f, 255.0f);
    pen_.painter.rect({pen_.at(a), pen_.at(b)}, rounding, pen_.stroke);
  }
  // Eight spokes from r1 to r2 at k·45°.
  void rays(float r1, float r2) const {
    for (int k = 0; k < 8; ++k) {
      const float theta = static_cast<float>(k) * std::numbers::pi_v<float> / 4;
      const Vec2 dir{std::cos(theta), std::sin(theta)};
      // Both ends lie on the same direction from the centre, so the spoke points straight outward.
      line(dir * r1, dir * r2);
    }
  }
  const IconPen& pen() const { return pen_; }

 private:
  template <typename Points>
  std::vector<Vec2> map(const Points& grid) const {
    std::vector<Vec2> out;
    out.reserve(grid.size());
    for (Vec2 p : grid) out.push_back(pen_.at(p));
    return out;
  }

  // Held by reference: the pen must outlive the Drawing.
  const IconPen& pen_;
};

void paint_moon(const Drawing& d) {
  constexpr float kOuterRadius = 6.5f;
  constexpr float kOuterGap = std::numbers::pi_v<float> / 3;
  constexpr float kInnerOffset = 3;
  // The inner arc runs through the outer arc's tips, so both meet exactly.
  const Vec2 tip{kOuterRadius * std::cos(kOuterGap), kOuterRadius * std::sin(kOuterGap)};
  // The tip is near (3.25, 5.63); seen from the inner centre (3, 0) that is (0.25, 5.63), giving a
  // radius of about 5.63 and a gap of about 1.53 radians. Changing the outer radius, gap or offset
  // keeps the arcs joined because both values are derived here.
  const float inner_radius = std::hypot(tip.x - kInnerOffset, tip.y);
  const float inner_gap = std::atan2(tip.y, tip.x - kInnerOffset);
  paint_icon_arc(d.pen(), 0, kOuterRadius, kOuterGap);
  paint_icon_arc(d.pen(), kInnerOffset, inner_radius, inner_gap);
}

// The two lines are separate strokes from the half circle, so their ends (3, -2) and (3, 6) must
// stay equal to the ring's first and last points.
void paint_undo(const Drawing& d) {
  d.line({-6, -2}, {3, -2});
  d.polyline(clock_ring_points());
  d.line({3, 6}, {-2, 6});
  d.polyline({{-3, -5}, {-6, -2}, {-3, 1}});
}

// Shared by Upcoming and Calendar, which draw their content in the space below the line at y =
// -1.5. The two short strokes cross the top edge at y = -5.5.
void paint_calendar_frame(const Drawing& d) {
  d.frame({-6.5f, -5.5f}, {6.5f, 6.5f}, 2);
  d.line({-6.5f, -1.5f}, {6.5f, -1.5f});
  d.line({-3, -7.5f}, {-3, -4});
  d.line({3, -7.5f}, {3, -4});
}

void paint(const Drawing& d, Icon icon) {
  // There is no default: an icon without a case paints nothing, and compilers that check enum
  // switches can report the missing one.
  switch (icon) {
    case Icon::Inbox:
      d.closed({{-6.5f, -5.5f}, {6.5f, -5.5f}, {6.5f, 5.5f}, {-6.5f, 5.5f}});
      d.polyline({{-6.5f, 1}, {-2.5f, 1}, {-1.5f, 3}, {1.5f, 3}, {2.5f, 1}, {6.5f, 1}});
      return;
    case Icon::Today:
      // A five-pointed star centred on (0, 0.6), its corners alternating between radius 7 and
      // radius 3.1. For example, the top point is 0.6 - 7 = -6.4.
      d.closed({{0, -6.4f},
                {1.822f, -1.908f},
                {6.657f, -1.563f},
                {2.948f, 1.558f},
                {4.114f, 6.263f},
                {0, 3.7f},
                {-4.114f, 6.263f},
                {-2.948f, 1.558f},
                {-6.657f, -1.563f},
                {-1.822f, -1.908f}});
      return;
    case Icon::Upcoming:
      paint_calendar_frame(d);
      d.line({-2.5f, 2.5f}, {2.5f, 2.5f});
      d.polyline({{0.5f, 0.5f}, {2.5f, 2.5f}, {0.5f, 4.5f}});
      return;
    case Icon::Someday:
      d.circle({0, 0}, 6.5f);
      d.polyline({{0, -3.5f}, {0, 0}, {2.5f, 2}});
      return;
    case Icon::Calendar:
      paint_calendar_frame(d);
      for (Vec2 c : {Vec2{-3, 2}, Vec2{0, 2}, Vec2{3, 2}, Vec2{-3, 4.5f}, Vec2{0, 4.5f}}) d.dot(c, 0.9f);
      return;
    case Icon::Board:
      d.frame({-6.5f, -6}, {-2, 6}, 1.5f);
      d.frame({-0.5f, -6}, {4, 2}, 1.5f);
      d.line({5.5f, -6}, {7, -6});
      return;
    case Icon::Matrix:
      // Four squares of 6 units, kept 2 units apart in both directions.
      d.frame({-7, -7}, {-1, -1}, 1);
      d.frame({1, -7}, {7, -1}, 1);
      d.frame({-7, 1}, {-1, 7}, 1);
      d.frame({1, 1}, {7, 7}, 1);
      return;
    case Icon::Timeline:
      d.line({-6.5f, -4.5f}, {1.5f, -4.5f});
      d.line({-3.5f, 0}, {6.5f, 0});
      d.line({-5, 4.5f}, {2.5f, 4.5f});
      return;
    case Icon::Habits:
      d.circle({0, 0}, 6.5f);
      d.circle({0, 0}, 3);
      d.dot({0, 0}, 0.9f);
      return;
    case Icon::Focus:
      d.circle({0, 1}, 6);
      d.line({0, 1}, {0, -2});
      d.line({-2, -7}, {2, -7});
      d.line({4.5f, -4}, {5.8f, -5.3f});
      return;
    case Icon::Archive:
      d.frame({-7, -6}, {7, -2.5f}, 1);
      d.polyline({{-6, -2.5f}, {-6, 6}, {6, 6}, {6, -2.5f}});
      d.line({-2, 1}, {2, 1});
      return;
    case Icon::Trash:
      d.line({-7, -4.5f}, {7, -4.5f});
      d.polyline({{-2.5f, -4.5f}, {-2, -6.5f}, {2, -6.5f}, {2.5f, -4.5f}});
      d.polyline({{-5, -4.5f}, {-4, 6.5f}, {4, 6.5f}, {5, -4.5f}});
      d.line({-1.3f, -1.5f}, {-1, 3.5f});
      d.line({1.3f, -1.5f}, {1, 3.5f});
      return;
    case Icon::Settings:
      d.circle({0, 0}, 2.5f);
      // The spokes start at 4.8, the radius of the outer circle, so they join it as teeth.
      d.rays(4.8f, 7);
      d.circle({0, 0}, 4.8f);
      return;
    case Icon::Search:
      d.circle({-1, -1}, 5);
      // The handle starts about 5.23 units from the circle's centre (3.7 along each axis), which
      // is within half a stroke of the radius 5, so the two touch.
      d.line({2.7f, 2.7f}, {6.5f, 6.5f});
      return;
    case Icon::Add:
      d.line({0, -6}, {0, 6});
      d.line({-6, 0}, {6, 0});
      return;
    case Icon::Reminder:
      // The last point repeats the first, so this open polyline also draws the base.
      d.polyline({{-5.5f, 3.5f},
                  {-4.5f, 2},
                  {-4.5f, -1.5f},
                  {-3.5f, -4.5f},
                  {0, -6},
                  {3.5f, -4.5f},
                  {4.5f, -1.5f},
                  {4.5f, 2},
                  {5.5f, 3.5f},
                  {-5.5f, 3.5f}});
      d.line({-1.8f, 5.8f}, {1.8f, 5.8f});
      return;
    case Icon::Repeat:
      d.polyline({{-6, -1}, {-6, -4}, {5, -4}});
      d.polyline({{3, -6.5f}, {5.5f, -4}, {3, -1.5f}});
      // The second arrow is the first turned by half a circle: each point (x, y) becomes (-x, -y).
      // Change both halves together.
      d.polyline({{6, 1}, {6, 4}, {-5, 4}});
      d.polyline({{-3, 6.5f}, {-5.5f, 4}, {-3, 1.5f}});
      return;
    case Icon::Sun:
      d.circle({0, 0}, 3.2f);
      // Unlike the teeth in Settings, these rays start well outside the circle of radius 3.2 and
      // stay detached from it.
      d.rays(5.3f, 7.2f);
      return;
    case Icon::Moon:
      paint_moon(d);
      return;
    case Icon::Sidebar:
      d.frame({-7, -6}, {7, 6}, 2);
      d.line({-2, -6}, {-2, 6});
      return;
    case Icon::Menu:
      d.line({-6, -4.5f}, {6, -4.5f});
      d.line({-6, 0}, {6, 0});
      d.line({-6, 4.5f}, {6, 4.5f});
      return;
    case Icon::Edit:
      d.closed({{-6, 6}, {-5, 2}, {3.9f, -6.9f}, {6.9f, -3.9f}, {-2, 5}});
      // Both ends lie on the long edges of the outline, where x + y is -3 and 3.
      d.line({1.9f, -4.9f}, {4.9f, -1.9f});
      return;
    case Icon::Close:
      d.line({-4.5f, -4.5f}, {4.5f, 4.5f});
      d.line({4.5f, -4.5f}, {-4.5f, 4.5f});
      return;
    case Icon::More:
      for (Vec2 c : {Vec2{-5, 0}, Vec2{0, 0}, Vec2{5, 0}}) d.dot(c, 1.3f);
      return;
    case Icon::Note:
      d.polyline({{-5, -6.5f}, {2.5f, -6.5f}, {5, -4}, {5, 6.5f}, {-5, 6.5f}, {-5, -6.5f}});
      d.line({-2.5f, -1}, {2.5f, -1});
      d.line({-2.5f, 2}, {2.5f, 2});
      return;
    case Icon::Event:
      d.circle({0, 0}, 6.5f);
      d.polyline({{0, -3.7f}, {0, 0}, {3, 1.8f}});
      return;
    case Icon::Priority:
      d.line({-5, 7}, {-5, -6.5f});
      // The left edge runs along the pole, and the corner at (3, -3) cuts the notch into the flag.
      d.closed({{-5, -6.5f}, {5.5f, -6.5f}, {3, -3}, {5.5f, 0.5f}, {-5, 0.5f}});
      return;
    case Icon::Tag:
      d.closed({{-6.5f, -6.5f}, {0, -6.5f}, {6.5f, 0}, {0, 6.5f}, {-6.5f, 0}});
      d.dot({-3, -3}, 1.1f);
      return;
    case Icon::ChevronLeft:
      d.polyline({{2.5f, -5}, {-2.5f, 0}, {2.5f, 5}});
      return;
    case Icon::ChevronRight:
      d.polyline({{-2.5f, -5}, {2.5f, 0}, {-2.5f, 5}});
      return;
    case Icon::ChevronDown:
      d.polyline({{-5, -2.5f}, {0, 2.5f}, {5, -2.5f}});
      return;
    case Icon::Check:
      d.polyline({{-5.5f, 0.5f}, {-1.8f, 4}, {5.5f, -4}});
      return;
    case Icon::Undo:
      paint_undo(d);
      return;
    case Icon::DetailsPane:
      d.frame({-7, -6}, {7, 6}, 2);
      // The same frame as Sidebar, with the divider mirrored from x = -2 to x = 2.
      d.line({2, -6}, {2, 6});
      return;
    case Icon::Checklist:
      d.polyline({{-6.5f, -4}, {-5, -2.5f}, {-2.5f, -5.5f}});
      // The second row is the first moved down by 7 units, tick and line alike.
      d.polyline({{-6.5f, 3}, {-5, 4.5f}, {-2.5f, 1.5f}});
      d.line({0, -4}, {6.5f, -4});
      d.line({0, 3}, {6.5f, 3});
      return;
    case Icon::Filter:
      d.line({-6.5f, -4.5f}, {6.5f, -4.5f});
      d.line({-4, 0}, {4, 0});
      d.line({-1.5f, 4.5f}, {1.5f, 4.5f});
      return;
  }
}

}  // namespace

// The index is not checked: the value must be one of the enumerators.
std::string_view icon_name(Icon icon) { return kNames[static_cast<std::size_t>(icon)]; }

std::array<Icon, kIconCount> all_icons() {
  std::array<Icon, kIconCount> icons{};
  // The cast works because the enumerators carry no explicit values and so run from 0 to
  // kIconCount - 1.
  for (std::size_t i = 0; i < icons.size(); ++i) icons[i] = static_cast<Icon>(i);
  return icons;
}

// The minimum takes over below size 12.8, where 1.5 * 12.8 / 16 = 1.2. Size 8 would give 0.75 and
// gets 1.2 instead.
float icon_stroke_width(float size) { return std::max(1.5f * size / 16, 1.2f); }

void paint_icon(Painter& painter, Icon icon, Vec2 center, float size, Color color) {
  const IconPen pen{painter, center, size / 16, Stroke{icon_stroke_width(size), color}};
  paint(Drawing(pen), icon);
}

void paint_icon_arc(const IconPen& pen, float x_offset, float radius, float gap) {
  std::vector<Vec2> points;
  // The second argument is the sweep, not the end angle: a gap of π/3 sweeps 4π/3 and so ends at
  // 5π/3, the mirror image of its start.
  for (Vec2 p : arc_points(gap, 2 * std::numbers::pi_v<float> - 2 * gap, x_offset, radius)) points.push_back(pen.at(p));
  pen.painter.polyline(points, pen.stroke);
}

}  // namespace planner::workspace
