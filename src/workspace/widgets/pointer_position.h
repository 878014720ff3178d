#pragma once
// Where the pointer is this frame, when the window knows.

#include <optional>

#include "workspace/native/geometry.h"

namespace planner::workspace {

// None while the pointer is outside the window (or no pointer is known).
std::optional<Vec2> pointer_position();

}  // namespace planner::workspace
