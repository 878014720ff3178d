#pragma once
// A text that can be chosen: highlighted while it is the chosen one.

#include <string_view>

#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

// The text in the body style with the button padding, filled with the selection colour
// while selected and with the hover fill while hovered.
Response selectable_label(Ui& ui, std::string_view text, bool selected);

// An entry of a list or menu: a selectable label whose row reaches the end of the room, so a
// press anywhere on the row chooses it. It asks the layout only for the label's width, so a
// popup that fits its content is as wide as its widest entry (or its minimum) and its rows
// then span it.
Response menu_entry(Ui& ui, std::string_view text, bool selected);

}  // namespace planner::workspace
