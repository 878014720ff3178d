/*
 * Moves a window's screenshot from frame input to disk and hands the outcome over through a shared
 * cell. In a frame, an arrived image is handled first, then the deadline, then the frame count.
 * Both endings pass through finish, which fills the cell before asking the window to close, so the
 * cell must be allocated before the first frame.
 */
#include "workspace/screenshot_capture.h"

#include <filesystem>
#include <system_error>

#include "model/language.h"
#include "workspace/native/png_file.h"

namespace planner::workspace {

namespace {

AppError::Kind app_error_kind(PngError::Kind kind) {
  switch (kind) {
    case PngError::Kind::Io:
      return AppError::Kind::Io;
    case PngError::Kind::OutOfRange:
      return AppError::Kind::OutOfRange;
    case PngError::Kind::Encoding:
      return AppError::Kind::Encoding;
  }
  return AppError::Kind::Other;
}

void finish(ScreenshotCapture& capture, GuiContext& context, Status<AppError> outcome) {
  *capture.result = std::move(outcome);
  context.close_window();
}

}  // namespace

std::shared_ptr<const ColorImage> take_screenshot_event(const GuiContext& context) {
  return context.input().screenshot();
}

Status<AppError> write_screenshot(const std::string& path, const ColorImage& image) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare name such as out.png has an empty parent, which is no directory to create.
  if (!parent.empty()) {
    std::error_code failure;
    std::filesystem::create_directories(parent, failure);
    // create_directories also returns false for a directory that already exists, so the error code
    // decides, not the result.
    if (failure)
      return err(AppError{AppError::Kind::Io, "cannot create " + parent.string() + ": " + failure.message()});
  }
  const auto bytes = screenshot_rgba_bytes(image);
  auto written = write_rgba_png(path, image.width, image.height, bytes);
  if (!written.ok()) return err(AppError{app_error_kind(written.error().kind), written.error().message});
  return Unit{};
}

Status<AppError> take_screenshot_outcome(const ScreenshotResult& result) {
  if (!result->has_value())
    return err(AppError{AppError::Kind::Other, bilingual("Окно закрылось до сохранения снимка",
                                                         "The window closed before the screenshot was saved")});
  Status<AppError> outcome = std::move(**result);
  // Moving from the value leaves the optional engaged; without the reset a second call would hand
  // out a moved-from status.
  result->reset();
  return outcome;
}

bool advance_screenshot_capture(ScreenshotCapture& capture, GuiContext& context, Clock::time_point now) {
  if (const auto image = take_screenshot_event(context)) {
    finish(capture, context, write_screenshot(capture.path, *image));
    return false;
  }
  if (now - capture.started_at > kCaptureTimeLimit) {
    finish(capture, context,
           err(AppError{AppError::Kind::TimedOut,
                        bilingual("Окно не вернуло снимок", "The window did not return a screenshot")}));
    return false;
  }
  // Equality after the increment holds on the call that takes frames from 119 to 120, so later
  // frames do not ask again while the image is awaited.
  if (++capture.frames == kCaptureFrame) context.take_screenshot();
  context.request_repaint();
  return true;
}

}  // namespace planner::workspace
