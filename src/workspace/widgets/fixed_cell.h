#pragma once
// A region of exactly one size in the surrounding layout, whatever its content lays out.

#include <functional>
#include <string_view>

#include "workspace/native/geometry.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

// Allocates exactly `size` at the cursor and lays `body` out inside it from its top-left,
// clipped to it, without scrolling. `id` names the cell among its siblings.
Response fixed_cell(Ui& ui, std::string_view id, Vec2 size, const std::function<void(Ui&)>& body);

}  // namespace planner::workspace
