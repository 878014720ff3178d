#include "workspace/native/headless_frames.h"

#include <imgui.h>

#include <atomic>
#include <iterator>
#include <utility>

#include "workspace/native/frame_cycle.h"
#include "workspace/native/glfw_keys.h"
#include "workspace/native/update_passes.h"

namespace planner::workspace {

struct HeadlessFrames::Counter {
  std::atomic<int> requests{0};
};

HeadlessFrames::HeadlessFrames(float width, float height)
    : counter_(std::make_shared<Counter>()),
      context_(RepaintHandle(std::make_shared<RepaintState>([counter = counter_] { counter->requests.fetch_add(1); }))),
      width_(width),
      height_(height) {
  IMGUI_CHECKVERSION();
  toolkit_ = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  set_toolkit_key_map();
  ImGui::StyleColorsDark();
}

HeadlessFrames::~HeadlessFrames() { ImGui::DestroyContext(toolkit_); }

void HeadlessFrames::set_display_size(float width, float height) {
  width_ = width;
  height_ = height;
}

void HeadlessFrames::queue(InputEvent event) { queued_.push_back(std::move(event)); }

void HeadlessFrames::queue_key(Key key, Modifiers modifiers) {
  queue(
      KeyEvent{.key = key, .pressed = true, .repeat = false, .modifiers = modifiers, .toolkit_key = glfw_key_of(key)});
}

void HeadlessFrames::queue_wheel(Vec2 steps, Modifiers modifiers) {
  wheel_ = steps;
  wheel_modifiers_ = modifiers;
}

void HeadlessFrames::frame(const std::function<void(GuiContext&)>& update) {
  ImGuiIO& io = ImGui::GetIO();
  for (const int key : released_) io.KeysDown[static_cast<std::size_t>(key)] = false;
  released_.clear();
  Modifiers held = std::exchange(wheel_modifiers_, {});
  for (const InputEvent& event : queued_) {
    const auto* key = std::get_if<KeyEvent>(&event);
    if (key == nullptr || key->toolkit_key < 0 || static_cast<std::size_t>(key->toolkit_key) >= std::size(io.KeysDown))
      continue;
    io.KeysDown[static_cast<std::size_t>(key->toolkit_key)] = key->pressed;
    if (key->pressed) released_.push_back(key->toolkit_key);
    held = key->modifiers;
  }
  io.KeyCtrl = held.ctrl;
  io.KeyShift = held.shift;
  io.KeyAlt = held.alt;
  io.KeySuper = held.super;

  context_.begin_frame(InputEvents(std::move(queued_)), frame_time_.value_or(Clock::now()));
  queued_.clear();
  // The framebuffer of a window this many points wide at the current zoom.
  const float zoom = context_.zoom_factor();
  prepare_frame_io(context_, width_ * zoom, height_ * zoom);
  io.DeltaTime = 1.0f / 60.0f;
  io.MousePos = mouse_.x < 0 || mouse_.y < 0 ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(mouse_.x, mouse_.y);
  io.MouseDown[0] = mouse_.primary_down;
  io.MouseDown[1] = mouse_.secondary_down;
  io.MouseWheelH = wheel_.x;
  io.MouseWheel = wheel_.y;
  wheel_ = {};
  run_update_passes(context_, [&] { update(context_); });
  ImGui::Render();
  last_commands_ = context_.take_commands();
}

void HeadlessFrames::frames(int count, const std::function<void(GuiContext&)>& update) {
  for (int at = 0; at < count; ++at) frame(update);
}

int HeadlessFrames::repaint_requests() const { return counter_->requests.load(); }

}  // namespace planner::workspace
