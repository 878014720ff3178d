#pragma once
// The keyboard-focus outline of the program's own widgets.

#include "workspace/native/painter.h"

namespace planner::workspace {

class Ui;

// A 1.5-point stroke in the accent colour lying wholly outside the rectangle grown by 1 on
// every side, corner radius 6.
void paint_focus_ring(Painter& painter, const Rect& rect, Color accent);
// The same in the current palette's accent.
void paint_focus_ring(Ui& ui, const Rect& rect);

}  // namespace planner::workspace
