#pragma once
// X11 window-manager hints that GLFW does not offer. Kept apart because the X11 headers
// define macros (Status, None, Bool) that clash with ordinary names.

struct GLFWwindow;

namespace planner::workspace {

// Adds _NET_WM_STATE_BELOW to a window that is not mapped yet, so a window manager keeps
// it below other windows. Best effort: does nothing off X11.
void hint_keep_below(GLFWwindow* window);

}  // namespace planner::workspace
