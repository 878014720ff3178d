#pragma once
// The program's update inside one toolkit frame, laid out a second time when it asks for
// that (GuiContext::request_discard), before anything of the first layout is shown.

#include <functional>

#include "workspace/native/gui_context.h"

namespace planner::workspace {

// The time step of a second layout pass: near zero, so nothing animated moves twice.
inline constexpr float kSecondPassTimeStep = 1.0f / 10000;

// Starts the toolkit's frame and runs `update`. When the update asked to discard the frame,
// the frame ends without being rendered and `update` runs once more in a new toolkit frame
// (never a third time). The first pass already acted on this frame's input, so the second
// one sees the same pointer and the same held buttons and keys but no new presses, releases,
// typed characters or key events: a click, a keystroke or a shortcut takes effect once.
// The caller renders afterwards.
void run_update_passes(GuiContext& context, const std::function<void()>& update);

}  // namespace planner::workspace
