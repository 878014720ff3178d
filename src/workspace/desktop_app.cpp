/*
 * Runs one frame of the application and, while a capture exists, moves the capture on after the
 * interface has been updated.
 */
#include "workspace/desktop_app.h"

#include "workspace/app_update.h"

namespace planner::workspace {

void DesktopApp::update(GuiContext& context) {
  app_update(workspace, context);
  // Connected, the frame drew the visible plan (a window that counts its frames publishes it).
  if (workspace.link) context.note_tasks_drawn(workspace.model.tasks.size());
  // A false result ends the capture: the reset makes later frames skip this step.
  if (screenshot && !advance_screenshot_capture(*screenshot, context, Clock::now())) screenshot.reset();
}

std::unique_ptr<DesktopApp> create_app(GuiContext& context, const std::optional<std::string>& screenshot_path,
                                       ScreenshotResult result, const AppStartup& startup) {
  WorkspaceApp workspace = workspace_app_new(context, startup);
  std::optional<ScreenshotCapture> capture;
  // The capture's clock is read after the workspace is built, so startup time does not count
  // towards it.
  if (screenshot_path) capture = ScreenshotCapture{*screenshot_path, Clock::now(), std::move(result), 0};
  return std::make_unique<DesktopApp>(std::move(workspace), std::move(capture));
}

}  // namespace planner::workspace
