#pragma once
// The program's icons: one-colour vector drawings on a 16-unit grid, painted at any size.

#include <array>
#include <cstdint>
#include <string_view>

#include "workspace/native/color.h"
#include "workspace/native/painter.h"

namespace planner::workspace {

enum class Icon : std::uint8_t {
  Inbox,
  Today,
  Upcoming,
  Someday,
  Calendar,
  Board,
  Matrix,
  Timeline,
  Habits,
  Focus,
  Archive,
  Trash,
  Settings,
  Search,
  Add,
  Reminder,
  Repeat,
  Sun,
  Moon,
  Sidebar,
  Menu,
  Edit,
  Close,
  More,
  Note,
  Event,
  Priority,
  Tag,
  ChevronLeft,
  ChevronRight,
  ChevronDown,
  Check,
  Undo,
  DetailsPane,
  Checklist,
  Filter,
};

inline constexpr int kIconCount = 36;

// The icon's name in the code ("Inbox", "ChevronDown"), for test pages and messages.
std::string_view icon_name(Icon icon);

// Every icon in numbering order.
std::array<Icon, kIconCount> all_icons();

// The stroke width of every outline of an icon of the given nominal size: 1.5 grid units,
// never thinner than 1.2 points.
float icon_stroke_width(float size);

// Paints the icon centred on the point at the nominal size in points (a grid unit is
// size / 16). Takes no layout space and senses no input.
void paint_icon(Painter& painter, Icon icon, Vec2 center, float size, Color color);

// What one paint_icon call draws with: grid points map to center + point * unit.
struct IconPen {
  Painter& painter;
  Vec2 center;
  float unit = 1;
  Stroke stroke;

  Vec2 at(Vec2 grid) const { return center + grid * unit; }
};

// Strokes an open arc of 21 points: the circle centred (x_offset, 0) in grid units with the
// given radius, from the angle `gap` to 2π − gap through π, so that the opening of 2·gap
// faces +x.
void paint_icon_arc(const IconPen& pen, float x_offset, float radius, float gap);

}  // namespace planner::workspace
