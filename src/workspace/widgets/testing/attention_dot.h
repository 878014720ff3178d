#pragma once
// Whether a recorded frame painted the anchored popups' attention dot on a button.

#include "workspace/native/geometry.h"
#include "workspace/native/painter_recording.h"

namespace planner::workspace::testing {

// A disc in the palette's warning colour at the button's top-right, where the popup of the
// button paints its dot.
bool painted_attention_dot(const RecordingPainter& painted, const Rect& button);

}  // namespace planner::workspace::testing
