#pragma once
// One of the window's panels: a fixed region of the window with its fill and inner margins,
// behind every floating card and modal, whose content is disabled while the window is not
// free for interaction.

#include <functional>
#include <string_view>

#include "workspace/native/color.h"
#include "workspace/native/geometry.h"
#include "workspace/widgets/frame.h"

namespace planner::workspace {

class Ui;
class UiState;

struct PanelLook {
  Color fill;
  Margin margin;
  // A 1-point line in this colour along the panel's right edge (none when transparent).
  Color right_separator = kTransparent;
  // The same along its top edge, for a panel at the window's bottom.
  Color top_separator = kTransparent;
};

// The rectangle with its edges rounded to whole pixels (adjacent panels share an edge).
Rect pixel_edges(const Rect& rect);

// Paints the whole window in `fill` below every panel, so that where two panels meet on a
// fraction of a pixel (at a zoom between whole percentages of pixels) the column between
// them has a colour of the window's own.
void paint_window_background(Color fill);

// Draws the panel `name` over `rect` and lays `content` out inside its margins, clipped to
// them; the content is disabled (faded, no input) unless `interactive`. `decorate` paints
// under the content with the panel's ui (for lines that reach past the margins).
void show_panel(UiState& state, std::string_view name, const Rect& rect, const PanelLook& look, bool interactive,
                const std::function<void(Ui&)>& content, const std::function<void(Ui&)>& decorate = {});

}  // namespace planner::workspace
