#pragma once
// The application object the window drives: the interface state and, in screenshot mode,
// the capture.

#include <memory>
#include <optional>
#include <string>

#include "workspace/app/workspace_app.h"
#include "workspace/native/frame_cycle.h"
#include "workspace/screenshot_capture.h"

namespace planner::workspace {

class DesktopApp : public WindowApp {
 public:
  DesktopApp(WorkspaceApp workspace_state, std::optional<ScreenshotCapture> capture)
      : workspace(std::move(workspace_state)), screenshot(std::move(capture)) {}

  // One frame: the interface's update, then (in screenshot mode, until it finished) the capture.
  void update(GuiContext& context) override;

  WorkspaceApp workspace;
  std::optional<ScreenshotCapture> screenshot;
};

// The application creator, run once the window and its toolkit context exist. With a
// screenshot path it builds the capture (started now) around `result`; without one it lets
// go of `result`.
std::unique_ptr<DesktopApp> create_app(GuiContext& context, const std::optional<std::string>& screenshot_path,
                                       ScreenshotResult result, const AppStartup& startup);

}  // namespace planner::workspace
