#include "tests/probe/probe_app.h"

#include <imgui.h>

#include "workspace/native/window.h"

namespace planner::workspace::probe {

namespace {

// Frames between the end of the script and the capture, so fonts baked on first use and
// hover states settle.
constexpr std::uint32_t kSettleFrames = 10;

}  // namespace

ProbeApp::ProbeApp(std::unique_ptr<WindowApp> inner, const ProbePage* page, PageContext page_context,
                   std::vector<FrameInput> script, std::string screenshot_path, ScreenshotResult result)
    : inner_(std::move(inner)),
      page_(page),
      page_context_(page_context),
      script_(std::move(script)),
      path_(std::move(screenshot_path)),
      result_(std::move(result)) {}

void ProbeApp::before_frame(GuiContext& context) {
  ImGuiIO& io = ImGui::GetIO();
  for (int key : held_keys_) io.KeysDown[key] = false;
  held_keys_.clear();
  if (next_frame_ >= script_.size()) {
    if (!script_.empty()) {
      // The pointer stays, and so does a button a `hold` step left down.
      io.MousePos = {script_.back().pointer.x, script_.back().pointer.y};
      io.MouseDown[0] = script_.back().primary_down;
    }
    return;
  }
  const FrameInput& input = script_[next_frame_++];
  io.MousePos = {input.pointer.x, input.pointer.y};
  io.MouseDown[0] = input.primary_down;
  io.MouseDown[1] = input.secondary_down;
  // A chord's modifiers are held for its own frame only, so that text typed after Ctrl+N
  // is not read as shortcuts.
  io.KeyCtrl = io.KeyShift = io.KeyAlt = io.KeySuper = false;
  for (KeyEvent key : input.keys) {
    key.toolkit_key = toolkit_key_index(key.key);
    io.KeyCtrl = key.modifiers.ctrl;
    io.KeyShift = key.modifiers.shift;
    io.KeyAlt = key.modifiers.alt;
    io.KeySuper = key.modifiers.super;
    if (key.toolkit_key >= 0) {
      io.KeysDown[key.toolkit_key] = true;
      held_keys_.push_back(key.toolkit_key);
    }
    context.input().push(key);
  }
  for (char32_t c : input.text) io.AddInputCharacter(static_cast<unsigned int>(c));
}

void ProbeApp::update(GuiContext& context) {
  if (inner_)
    inner_->update(context);
  else
    show_page(context);
  if (next_frame_ < script_.size()) {
    context.request_repaint();
    return;
  }
  if (!capture_) capture_ = ScreenshotCapture{path_, Clock::now(), result_, kCaptureFrame - kSettleFrames};
  advance_screenshot_capture(*capture_, context, Clock::now());
}

void ProbeApp::show_page(GuiContext& context) {
  ui_.begin_frame();
  page_context_.gui = &context;
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::Begin("##probe-page", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::PopStyleVar(2);
  {
    Ui ui(ui_);
    page_->show(ui, page_context_);
  }
  ImGui::End();
}

}  // namespace planner::workspace::probe
