#pragma once
// The window system's key codes for our keys, which are also the toolkit's key indexes.

#include <optional>
#include <vector>

#include "workspace/native/input_events.h"

namespace planner::workspace {

std::optional<Key> key_from_glfw(int glfw_key);
int glfw_key_of(Key key);
// Whether the key is one of Ctrl, Shift, Alt or Super (left or right).
bool is_modifier_key(int code);
bool is_shift_key(int code);
// The codes of the (left) keys that hold these modifiers down.
std::vector<int> modifier_key_codes(Modifiers modifiers);
// Whether any of the keys that hold these modifiers is down in the toolkit's key table.
Modifiers modifiers_held(const bool* keys_down);
// The toolkit's key map as the window's platform backend sets it (GLFW codes).
void set_toolkit_key_map();

}  // namespace planner::workspace
