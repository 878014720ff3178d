#pragma once
// A scroll area of a given size around a large grid, whose scroll position the toolkit keeps
// under the area's name, with a first position for the first time it is shown.

#include <functional>
#include <optional>
#include <string>

#include "workspace/native/geometry.h"

namespace planner::workspace {

class Ui;

struct GridScrollArea {
  // Names the area among its siblings and keeps its position apart from other areas'.
  std::string name;
  // 0 on an axis: all the room left on it.
  Vec2 size{0, 0};
  // Scrolls sideways as well as up and down.
  bool horizontal = false;
  // The solid 6-point bar with a handle at least 12 long, which fades in with the pointer
  // over the area (solid_scroll_bar_look).
  bool thin_bar = false;
  // The vertical position the first time an area of `first_show_key` is shown in the
  // surrounding region; later frames keep the user's position.
  std::optional<float> first_offset;
  std::string first_show_key;
};

void grid_scroll_area(Ui& ui, const GridScrollArea& area, const std::function<void(Ui&)>& body);

}  // namespace planner::workspace
