#pragma once
// X11 window-manager hints that GLFW does not offer. Kept apart because the X11 headers
// define macros (Status, None, Bool) that clash with ordinary names.

struct GLFWwindow;

namespace planner::workspace {

// Adds _NET_WM_STATE_BELOW to a window that is not mapped yet, so a window manager keeps
// it below other windows. Best effort: does nothing off X11.
void hint_keep_below(GLFWwindow* window);

// Sets _GTK_THEME_VARIANT to "dark" or "light", so a window manager that reads it draws the
// frame and title bar to match. Best effort: without a window manager it has no effect.
void hint_theme_variant(GLFWwindow* window, bool dark);

// Sets _FERROWIN_FRAMES_DRAWN (a 32-bit cardinal) to the number of frames the window has
// drawn, so that a test can wait for frames rather than for time. Does nothing off X11.
void publish_frames_drawn(GLFWwindow* window, unsigned long frames);

// Sets _FERROWIN_TASKS_DRAWN (a 32-bit cardinal) to the number of tasks in the plan the
// last frame drew, so that a test or benchmark can see from outside when a change made
// elsewhere has been drawn. Does nothing off X11.
void publish_tasks_drawn(GLFWwindow* window, unsigned long tasks);

}  // namespace planner::workspace
