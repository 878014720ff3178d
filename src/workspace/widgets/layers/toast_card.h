#pragma once
// The floating notice card at the bottom of the window.

#include <functional>
#include <string_view>

#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;
class UiState;

// Where the card floats: an area of its own, its bottom centre `raise` points above the
// screen's bottom centre.
struct CardArea {
  std::string_view name;
  float raise = 68;
};

// Draws the card (fill `surface`, 1-point `border` stroke, radius 10, margin 14, no shadow)
// with the content inside; the palette is read each time, so a theme change shows on the
// next frame. Returns the card's response.
Response show_toast_card(UiState& state, const CardArea& area, const std::function<void(Ui&)>& content);

}  // namespace planner::workspace
