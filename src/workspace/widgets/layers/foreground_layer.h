#pragma once
// Painting above every window of the frame, for what follows the pointer (drag previews).

#include <functional>

#include "workspace/native/painter.h"

namespace planner::workspace {

class Ui;

// Runs `paint` with a painter of the toolkit's foreground layer; in a frame whose painting
// is recorded (tests), with the region's own painter.
void paint_on_foreground(Ui& ui, const std::function<void(Painter&)>& paint);

}  // namespace planner::workspace
