#pragma once
// The window system's key codes for our keys, which are also the toolkit's key indexes.

#include <optional>

#include "workspace/native/input_events.h"

namespace planner::workspace {

std::optional<Key> key_from_glfw(int glfw_key);
int glfw_key_of(Key key);
// The toolkit's key map as the window's platform backend sets it (GLFW codes).
void set_toolkit_key_map();

}  // namespace planner::workspace
