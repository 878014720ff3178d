#pragma once
// The window's size in logical points at the current zoom, as this frame lays it out.

#include "workspace/native/geometry.h"

namespace planner::workspace {

Vec2 window_size();

}  // namespace planner::workspace
