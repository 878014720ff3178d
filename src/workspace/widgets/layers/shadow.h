#pragma once
// Soft shadows under windows and popups, painted by hand (the toolkit draws none).

#include "workspace/native/painter.h"
#include "workspace/theme/style.h"

namespace planner::workspace {

// The shadow of a rounded rectangle: layers that fade over the blur distance.
void paint_shadow(Painter& painter, const Rect& rect, float rounding, const Shadow& shadow);

}  // namespace planner::workspace
