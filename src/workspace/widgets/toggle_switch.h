#pragma once
// A settings row: a label at the left and an on/off switch at the right.

#include <string_view>

#include "workspace/native/color.h"
#include "workspace/native/geometry.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

inline constexpr float kToggleRowHeight = 38;

// The switch's track in a row: 36 × 20, vertically centred, its right edge 8 inside the row's.
Rect toggle_track(const Rect& row);
// The knob's centre: the track's centre 8 to the right when on, 8 to the left when off.
Vec2 toggle_knob_center(const Rect& track, bool on);

// A row of the available width and `height` points, clickable and focusable; a click flips
// `on`. Returns the row's response (`clicked` is the frame in which `on` flipped).
Response labeled_toggle_switch(Ui& ui, std::string_view label, bool& on, float height = kToggleRowHeight);

}  // namespace planner::workspace
