#pragma once
// The desktop program's entry: owner mode, window mode or screenshot mode.

#include <optional>
#include <span>
#include <string>

#include "base/result.h"
#include "profile/profile_directory.h"
#include "workspace/app_error.h"
#include "workspace/native/window.h"

namespace planner::workspace {

// The command line after the program's name: nothing (window mode, no path) or exactly
// "--screenshot" and a non-empty path. Errors: InvalidInput "Usage: --screenshot
// <file.png>" (Russian under a Russian interface).
Result<std::optional<std::string>, AppError> parse_desktop_arguments(std::span<const std::string> arguments);

// The window's options: the product name as title; in screenshot mode no focus, kept
// below other windows, no vertical sync, and 510 × 500 when FERROWIN_COMPACT exists.
WindowOptions desktop_window_options(bool screenshot_mode, const Environment& env);

// The whole program for `argv` (program name first). Owner mode comes before anything
// else: `--local-owner DIR` becomes the owner program beside this one (see
// become_owner_if_requested). Errors: the owner mode's, the command line's, the window's, and in screenshot mode the
// capture's, or "The window closed before the screenshot was saved".
Status<AppError> desktop_main(std::span<const std::string> argv, const Environment& env = process_environment);

}  // namespace planner::workspace
