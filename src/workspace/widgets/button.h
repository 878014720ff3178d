#pragma once
// Text buttons: the plain one of the style, and the filled primary and danger buttons of
// forms, dialogs and toolbars. A button is first described, then added to a region.

#include <optional>
#include <string>

#include "workspace/native/painter.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

struct Button {
  std::string text;
  // The fill in every state; none: the style's fill of the interaction state.
  std::optional<Color> fill;
  // The text colour; none: the style's text colour of the interaction state.
  std::optional<Color> text_color;
  // Whether the style's outline of the interaction state is drawn.
  bool outline = true;
  float radius = 6;
  Vec2 min_size{0, 0};
};

// The style's button, at least 30 points high ("Cancel").
Button plain_button(std::string text);
// The main action: the text in `on_accent` on an `accent` fill, no outline, radius 6, at
// least 32 points high.
Button primary_button(std::string text);
// A destructive confirmation: `on_accent` on a `danger` fill with the style's outline.
Button danger_button(std::string text);

// The size add_button gives the button in this region's style.
Vec2 button_size(const Ui& ui, const Button& button);

// Lays the button out at the cursor: its text in the button text style with the button
// padding, grown to the minimum size. A filled button is lightened toward its text while
// hovered and further while pressed. Disabled in a disabled region (no clicks).
Response add_button(Ui& ui, const Button& button);

}  // namespace planner::workspace
