#pragma once
// Screenshot mode's capture: let the window render 120 frames, ask for its image, write
// it as a PNG file, report the outcome to main and close the window.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/result.h"
#include "workspace/app_error.h"
#include "workspace/native/color_image.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

// The cell through which the capture reports to main; empty until the capture finished.
// Only the main thread touches it.
using ScreenshotResult = std::shared_ptr<std::optional<Status<AppError>>>;

inline constexpr std::uint32_t kCaptureFrame = 120;
inline constexpr std::chrono::seconds kCaptureTimeLimit{25};

struct ScreenshotCapture {
  std::string path;  // as given on the command line
  Clock::time_point started_at;
  ScreenshotResult result;
  std::uint32_t frames = 0;
};

// The image of this frame's first screenshot event, read without consuming it.
std::shared_ptr<const ColorImage> take_screenshot_event(const GuiContext& context);

// One frame of the capture, after the interface's own update: writes an image that arrived
// (checked first, so an image arriving as the time limit passes is still written), else
// ends with "The window did not return a screenshot" once more than 25 s passed since
// `started_at`, else counts the frame and asks for the screenshot at frame 120. A finished
// capture has put its outcome into the cell and closed the window; returns whether the
// capture goes on.
bool advance_screenshot_capture(ScreenshotCapture& capture, GuiContext& context, Clock::time_point now);

// What main makes of the cell once the window closed: its outcome (the cell is left
// empty), or "The window closed before the screenshot was saved" when there is none.
Status<AppError> take_screenshot_outcome(const ScreenshotResult& result);

// Writes the image to `path` as a PNG, creating missing parent directories. Errors: Io for
// the directories and the file, OutOfRange for a side over 32 bits, Encoding.
Status<AppError> write_screenshot(const std::string& path, const ColorImage& image);

}  // namespace planner::workspace
