/*
 * Drives widgets through the window layer's headless frames with a scripted mouse, wheel and keys.
 * A gesture changes the kept mouse state or queues an event, then runs frames; each frame hands
 * the mouse to the driver and lays the body out through with_root_region(). The mouse state lasts
 * between frames, so a pressed button stays down until release().
 */
#include "workspace/widgets/testing/widget_frames.h"

#include <imgui.h>

#include "workspace/theme/apply_theme.h"
#include "workspace/widgets/keyboard_focus.h"

namespace planner::workspace::testing {

void with_root_region(GuiContext& context, UiState& state, const FrameBody& body) {
  state.begin_frame();
  // Focus keys are taken before the body runs, while typing is held after it, from the state the
  // widgets have left.
  take_focus_keys(state, context.input());
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(display);
  ImGui::Begin("##root", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  {
    Ui ui(state);
    body(context, ui);
  }
  ImGui::End();
  hold_typing_for_focus_request(state, context);
}

WidgetFrames::WidgetFrames(Vec2 display, Appearance appearance)
    : frames_(display.x, display.y), appearance_(appearance), display_(display) {
  apply_theme(frames_.context(), own_state_.styles, appearance, Accent::Theme);
}

// Only a pointer is kept, so the state must outlive its use here. The painter override is copied
// before the switch, so a recording under way goes on.
void WidgetFrames::use_state(UiState& state) {
  state.painter_override = state_->painter_override;
  state_ = &state;
  apply_theme(frames_.context(), state_->styles, appearance_, Accent::Theme);
}

void WidgetFrames::resize(Vec2 display) {
  display_ = display;
  frames_.set_display_size(display.x, display.y);
}

void WidgetFrames::frame(const FrameBody& body) {
  frames_.set_mouse(mouse_);
  frames_.frame([&](GuiContext& context) {
    // Cleared in each frame, so painted() never mixes two frames.
    recording_.clear();
    with_root_region(context, *state_, body);
  });
}

void WidgetFrames::move_to(Vec2 point, const FrameBody& body) {
  mouse_.x = point.x;
  mouse_.y = point.y;
  frame(body);
}

void WidgetFrames::press(Vec2 point, const FrameBody& body) {
  mouse_.x = point.x;
  mouse_.y = point.y;
  mouse_.primary_down = true;
  frame(body);
}

void WidgetFrames::release(const FrameBody& body) {
  // The pointer is not moved, so the button comes up wherever the last frame had it.
  mouse_.primary_down = false;
  frame(body);
}

void WidgetFrames::click(Vec2 point, const FrameBody& body) {
  press(point, body);
  release(body);
}

void WidgetFrames::drag(Vec2 from, Vec2 to, const FrameBody& body) {
  move_to(from, body);
  press(from, body);
  // The button is still down, as move_to() leaves it alone: a drag from (100, 100) passes (120,
  // 105) before it goes to the target.
  move_to({from.x + 20, from.y + 5}, body);
  move_to(to, body);
  move_to(to, body);
  release(body);
}

// Nothing marks the second click as special; it has to be recognised from two clicks at one point
// in consecutive frames.
void WidgetFrames::double_click(Vec2 point, const FrameBody& body) {
  click(point, body);
  click(point, body);
}

void WidgetFrames::secondary_click(Vec2 point, const FrameBody& body) {
  mouse_.x = point.x;
  mouse_.y = point.y;
  mouse_.secondary_down = true;
  frame(body);
  mouse_.secondary_down = false;
  frame(body);
}

void WidgetFrames::wheel(Vec2 point, Vec2 steps, Modifiers modifiers, const FrameBody& body) {
  mouse_.x = point.x;
  mouse_.y = point.y;
  // Queued before the frame runs, so that this frame can take it.
  frames_.queue_wheel(steps, modifiers);
  frame(body);
}

void WidgetFrames::press_key(Key key, const FrameBody& body, Modifiers modifiers) {
  frames_.queue_key(key, modifiers);
  frame(body);
}

}  // namespace planner::workspace::testing
