#pragma once
// Looking at windows on a test display through the X11 command-line tools (xdotool, xprop,
// xwd).

#include <chrono>
#include <optional>
#include <string>

#include "workspace/testing/image_files.h"
#include "workspace/testing/xvfb_display.h"

namespace planner::workspace::testing {

// The first window with this X11 class, waiting for one up to `limit`.
std::optional<std::string> find_window(const XvfbDisplay& display, const std::string& wm_class,
                                       std::chrono::milliseconds limit = std::chrono::seconds(20));
// The output of xprop for one property of the window ("WM_CLASS(STRING) = ...").
std::string window_property(const XvfbDisplay& display, const std::string& window, const std::string& property);
// A 32-bit cardinal property of the window, through xprop; none when it is not set.
std::optional<unsigned long> cardinal_property(const XvfbDisplay& display, const std::string& window,
                                               const std::string& property);
// The window's pixels now, through xwd.
std::optional<RgbImage> capture_window(const XvfbDisplay& display, const std::string& window);

}  // namespace planner::workspace::testing
