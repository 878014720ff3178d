#pragma once
// The round start / pause button of the focus timer.

#include "workspace/theme/palette.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

// The circle's fill: `fill_hover` while hovered or running, else `surface` moved 14 % toward
// `text`.
Color focus_timer_circle(const Palette& palette, bool hovered, bool running);

// A size × size clickable circle with the pause glyph (running) or the play glyph, and the
// tooltip "Pause focus timer" / "Start focus timer". The caller starts or pauses on a click.
Response focus_timer_button(Ui& ui, bool running, float size);

}  // namespace planner::workspace
