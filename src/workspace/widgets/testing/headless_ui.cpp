/*
 * Runs toolkit frames without a window, with a scripted pointer, primary button and Escape key,
 * and records what the widgets paint. The frame methods all end in run(), which sets the input,
 * clears the recording and lays the body out in one root window. The pointer's place lasts from
 * frame to frame, while the button and Escape are given anew for each.
 */
#include "workspace/widgets/testing/headless_ui.h"

#include <imgui.h>

namespace planner::workspace::testing {

namespace {

// The slot of KeysDown that stands for Escape; KeyMap and run() have to use the same one.
constexpr int kEscapeIndex = 256;

}  // namespace

HeadlessUi::HeadlessUi(Vec2 display) : context_(ImGui::CreateContext()), display_(display) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Without a file name the toolkit neither loads nor saves window settings, so no test depends on
  // an earlier run.
  io.IniFilename = nullptr;
  io.DisplaySize = {display.x, display.y};
  io.DeltaTime = 1.0f / 60;
  io.KeyMap[ImGuiKey_Escape] = kEscapeIndex;
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  // Asking for the pixels builds the font atlas, which NewFrame() needs; the pixels themselves are
  // not used.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  state_.painter_override = &recording_;
}

HeadlessUi::~HeadlessUi() { ImGui::DestroyContext(context_); }

// The button counts as up here, so a frame() after press() releases it; holding takes repeated
// press() calls.
void HeadlessUi::frame(const std::function<void(Ui&)>& body) { run(body, false, false); }

void HeadlessUi::click(Vec2 point, const std::function<void(Ui&)>& body) {
  press(point, body);
  release(point, body);
}

void HeadlessUi::press(Vec2 point, const std::function<void(Ui&)>& body) {
  pointer_ = point;
  run(body, true, false);
}

void HeadlessUi::release(Vec2 point, const std::function<void(Ui&)>& body) {
  pointer_ = point;
  run(body, false, false);
}

void HeadlessUi::press_escape(const std::function<void(Ui&)>& body) { run(body, false, true); }

void HeadlessUi::run(const std::function<void(Ui&)>& body, bool mouse_down, bool escape) {
  // Another context may have become current since the last frame.
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = {pointer_.x, pointer_.y};
  io.MouseDown[0] = mouse_down;
  io.KeysDown[kEscapeIndex] = escape;
  recording_.clear();
  ImGui::NewFrame();
  state_.begin_frame();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({display_.x, display_.y});
  ImGui::Begin("##root", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  {
    Ui ui(state_);
    body(ui);
  }
  ImGui::End();
  ImGui::Render();
}

}  // namespace planner::workspace::testing
