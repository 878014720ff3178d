#pragma once
// An area filling the room left that scrolls sideways: no padding, border, background or
// toolkit bar (its owner draws a bar of its own over it).

#include <functional>
#include <string>

#include "workspace/native/geometry.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

// Lays `body` out in the strip named `name`; `back_to_start` scrolls it to its first column
// as it begins, so that a field focused in the same frame is kept in view from there.
void sideways_strip(Ui& ui, const std::string& name, bool back_to_start, const std::function<void(Ui&)>& body);

// `rect` as a drop target: the pointer over it in this area or in an area inside it.
Response region_target(Ui& ui, const Rect& rect);

}  // namespace planner::workspace
