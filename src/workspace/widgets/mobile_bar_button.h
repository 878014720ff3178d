#pragma once
// A button of the narrow layout's bottom bar: an icon over a short caption, or the filled
// add button.

#include <string_view>

#include "workspace/theme/palette.h"
#include "workspace/widgets/icon.h"

namespace planner::workspace {

class Ui;

inline constexpr float kMobileBarButtonHeight = 52;

// The widest a caption of a button this wide is laid out: 6 points less, at least 1.
float mobile_bar_caption_width(float button_width);

struct MobileBarColors {
  Color fill;  // transparent: no fill
  Color foreground;
};

// The first rule that applies: disabled (no fill, `text_faint`), the add button (`accent`,
// `on_accent`), selected (`accent_soft`, `accent`), hovered or pressed (`fill_subtle`,
// `text`), otherwise no fill and `text_secondary`.
MobileBarColors mobile_bar_colors(const Palette& palette, bool enabled, bool add, bool selected, bool hot);

// Width × 52, clickable. The add button (icon `Add`) shows its icon at 24 in the middle and
// its caption only as its tooltip; the others the icon at 19 with its centre 17 points
// down and the caption at 11 points on one row below it, the caption also as tooltip.
// Returns whether it was clicked.
bool mobile_bar_button(Ui& ui, float width, Icon icon, std::string_view caption, bool selected);

}  // namespace planner::workspace
