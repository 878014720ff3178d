/*
 * Takes in a frame's events and hands out its commands.
 */
#include "workspace/native/gui_context.h"

namespace planner::workspace {

void GuiContext::set_zoom_factor(float zoom) {
  // A zero, negative or NaN factor keeps the old zoom, because the display size is divided by it.
  if (zoom > 0.0f) zoom_ = zoom;
}

void GuiContext::begin_frame(InputEvents events, Clock::time_point now) {
  input_ = std::move(events);
  frame_time_ = now;
}

ViewportCommands GuiContext::take_commands() {
  ViewportCommands taken = std::move(commands_);
  // Moving leaves flags such as close set, so without this reset they would be given again next
  // frame.
  commands_ = {};
  return taken;
}

}  // namespace planner::workspace
