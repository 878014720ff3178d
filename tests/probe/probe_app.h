#pragma once
// The program side of ferrowin_probe: the application as in screenshot mode, or a test
// page, with a script's input fed in before each frame and the capture after the script.

#include <memory>
#include <string>
#include <vector>

#include "tests/probe/probe_pages.h"
#include "tests/probe/probe_script.h"
#include "workspace/native/frame_cycle.h"
#include "workspace/screenshot_capture.h"
#include "workspace/widgets/ui_state.h"

namespace planner::workspace::probe {

class ProbeApp : public WindowApp {
 public:
  // `inner` runs the application; without it the page is drawn.
  ProbeApp(std::unique_ptr<WindowApp> inner, const ProbePage* page, PageContext page_context,
           std::vector<FrameInput> script, std::string screenshot_path, ScreenshotResult result);

  void before_frame(GuiContext& context) override;
  void update(GuiContext& context) override;

  UiState& ui_state() { return ui_; }

 private:
  void show_page(GuiContext& context);

  std::unique_ptr<WindowApp> inner_;
  const ProbePage* page_;
  PageContext page_context_;
  std::vector<FrameInput> script_;
  std::size_t next_frame_ = 0;
  std::vector<int> held_keys_;
  std::string path_;
  ScreenshotResult result_;
  std::optional<ScreenshotCapture> capture_;
  UiState ui_;
};

}  // namespace planner::workspace::probe
