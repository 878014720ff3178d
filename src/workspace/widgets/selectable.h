#pragma once
// A text that can be chosen: highlighted while it is the chosen one.

#include <string_view>

#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

// The text in the body style with the button padding, filled with the selection colour
// while selected and with the hover fill while hovered.
Response selectable_label(Ui& ui, std::string_view text, bool selected);

}  // namespace planner::workspace
