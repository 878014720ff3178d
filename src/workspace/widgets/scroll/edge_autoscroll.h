#pragma once
// Scrolling a region while something is dragged near its top or bottom edge.

#include <optional>

#include "workspace/native/geometry.h"

namespace planner::workspace {

class GuiContext;
class Ui;

// How far to scroll for a pointer in the clip rectangle (edges inside): (top − bottom) ×
// 18 × the time step, with top = max(0, 25 − distance to the top edge) and bottom likewise;
// positive reveals content above. 0 without a pointer or outside the rectangle.
float edge_autoscroll_delta(const Rect& clip, std::optional<Vec2> pointer, float time_step);

// Scrolls the current region by edge_autoscroll_delta at once and asks for another frame, so
// that scrolling goes on while the pointer rests near the edge. Call it every frame while a
// payload of the caller's kind is held.
void drag_edge_autoscroll(Ui& ui, GuiContext& context);

}  // namespace planner::workspace
