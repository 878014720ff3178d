#pragma once
// A check box with its label: a small box, ticked while the value is set, and the text
// beside it; a click on either flips the value.

#include <string_view>

#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

// The box (the style's icon width square) and the label in the body font. A click flips
// `value`; the response's `clicked` says the value changed this frame. In a disabled region
// it shows the value faded and never changes it. An empty label draws the box alone.
Response check_box(Ui& ui, bool& value, std::string_view label);

}  // namespace planner::workspace
