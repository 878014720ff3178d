#pragma once
// Drop-down lists in the window's one open-popup slot: opening one closes any other popup
// or list.

#include <functional>
#include <string_view>

#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

// A button `width` wide showing `closed_text` and a down chevron; a click opens or closes
// its list below it, which `list` fills with drop_down_entry rows. The list closes on
// Escape, on a click outside it and its button, and when an entry is chosen. `id` names the
// list ("interface-font"). Returns the button's response.
Response drop_down(Ui& ui, std::string_view id, std::string_view closed_text, float width,
                   const std::function<void(Ui&)>& list);

// A choice in a drop-down list, highlighted while selected; choosing it closes the list.
// Returns whether it was chosen this frame.
bool drop_down_entry(Ui& ui, std::string_view text, bool selected);

}  // namespace planner::workspace
