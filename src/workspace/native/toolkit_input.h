#pragma once
// The queue's input of one frame handed to the toolkit as its platform backend would hand
// it: key table, modifiers, characters, mouse buttons, pointer, wheel and focus. The
// pointer and buttons are kept from frame to frame, since the backend sets them anew in
// every frame from the window's current state, which may be ahead of what the toolkit has
// been given.

#include <array>
#include <optional>
#include <vector>

#include "workspace/native/geometry.h"
#include "workspace/native/input_events.h"
#include "workspace/native/input_queue.h"

namespace planner::workspace {

class ToolkitInput {
 public:
  // Applies the frame's inputs to the toolkit, after the platform backend's part of the
  // frame and before the toolkit's NewFrame, and returns the key events among them for the
  // program's own reading. The pointer stays as the backend set it until the first pointer
  // input.
  std::vector<InputEvent> apply(const InputFrame& frame);

 private:
  std::optional<Vec2> pointer_;  // window pixels
  bool inside_ = true;
  std::array<bool, 5> buttons_{};
};

}  // namespace planner::workspace
