/*
 * Drives toolkit frames without a window. Keys, wheel steps and characters go into the input
 * queue, and other events into a list of their own; each call of frame takes what the queue
 * releases, applies it to the toolkit, runs the update, renders and keeps the commands the update
 * gave. Input can therefore need several frames to be used up, which frames_until_input_taken sees
 * to. Repaint requests wake nothing here and are only counted.
 */
#include "workspace/native/headless_frames.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <atomic>
#include <iterator>
#include <utility>

#include "workspace/native/frame_cycle.h"
#include "workspace/native/glfw_keys.h"
#include "workspace/native/layout_settling.h"
#include "workspace/native/update_passes.h"

namespace planner::workspace {

// Shared with the repaint callback, so a handle that outlives this object still has a counter to
// add to; atomic because requests may come from other threads.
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
  // Without a file name the toolkit neither loads nor saves window settings, so no run affects the
  // next.
  io.IniFilename = nullptr;
  // As the window's OpenGL renderer: a draw list may pass 65,536 vertices (a long list in
  // one frame), drawn in parts.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  set_toolkit_key_map();
  ImGui::StyleColorsDark();
}

HeadlessFrames::~HeadlessFrames() { ImGui::DestroyContext(toolkit_); }

void HeadlessFrames::set_display_size(float width, float height) {
  width_ = width;
  height_ = height;
}

void HeadlessFrames::queue(InputEvent event) {
  const auto* key = std::get_if<KeyEvent>(&event);
  if (key == nullptr) {
    queued_.push_back(std::move(event));
    return;
  }
  const Clock::time_point now = Clock::now();
  // The modifiers are queued ahead of the key so that they come before it in the input. A release
  // queues no modifiers.
  if (key->pressed)
    for (const int modifier : modifier_key_codes(key->modifiers)) input_.push(KeyInput{.code = modifier}, now);
  // A negative toolkit_key means none was given, and the code is then derived from the Key.
  input_.push(KeyInput{.code = key->toolkit_key >= 0 ? key->toolkit_key : glfw_key_of(key->key),
                       .pressed = key->pressed,
                       .repeat = key->repeat,
                       .modifiers = key->modifiers},
              now);
}

void HeadlessFrames::queue_key(Key key, Modifiers modifiers) {
  queue(
      KeyEvent{.key = key, .pressed = true, .repeat = false, .modifiers = modifiers, .toolkit_key = glfw_key_of(key)});
}

void HeadlessFrames::queue_wheel(Vec2 steps, Modifiers modifiers) {
  const Clock::time_point now = Clock::now();
  for (const int modifier : modifier_key_codes(modifiers)) input_.push(KeyInput{.code = modifier}, now);
  input_.push(WheelInput{.x = steps.x, .y = steps.y}, now);
}

void HeadlessFrames::queue_text(std::string_view text) {
  const Clock::time_point now = Clock::now();
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  while (at < end) {
    unsigned int codepoint = 0;
    const int length = ImTextCharFromUtf8(&codepoint, at, end);
    // A decoder that consumes nothing would leave the loop on the same byte for good, so the rest
    // of the text is dropped.
    if (length <= 0) break;
    input_.push(CharacterInput{static_cast<char32_t>(codepoint)}, now);
    at += length;
  }
}

void HeadlessFrames::frame(const std::function<void(GuiContext&)>& update) {
  ImGuiIO& io = ImGui::GetIO();
  // Keys are tapped: what the last frame pressed is up again.
  for (const int key : released_) io.KeysDown[static_cast<std::size_t>(key)] = false;
  released_.clear();
  const Clock::time_point now = frame_time_.value_or(Clock::now());
  const InputFrame input = input_.take_frame(now);
  // Notes the pressed keys, queued modifiers included, for release at the start of the next frame.
  // Codes outside KeysDown, such as -1 for an unknown key, are left out because that release
  // indexes the array with them.
  for (const WindowInput& each : input.inputs) {
    const auto* key = std::get_if<KeyInput>(&each);
    if (key != nullptr && key->pressed && key->code >= 0 &&
        static_cast<std::size_t>(key->code) < std::size(io.KeysDown))
      released_.push_back(key->code);
  }
  std::vector<InputEvent> events = toolkit_input_.apply(input);
  // Events queued directly come before those made from the input queue, whatever order they were
  // queued in.
  events.insert(events.begin(), std::make_move_iterator(queued_.begin()), std::make_move_iterator(queued_.end()));
  queued_.clear();
  context_.begin_frame(InputEvents(std::move(events)), now);
  // The framebuffer of a window this many points wide at the current zoom.
  const float zoom = context_.zoom_factor();
  // prepare_frame_io divides by the zoom again, so the display keeps its size in points: 1366
  // points at zoom 2 are passed as 2732 pixels and come out as 1366.
  prepare_frame_io(context_, width_ * zoom, height_ * zoom);
  // A fixed step, whatever the frame time says, so toolkit timing depends on the number of frames
  // run and not on the speed of the machine.
  io.DeltaTime = 1.0f / 60.0f;
  // The toolkit takes -FLT_MAX as no mouse at all; one negative coordinate is enough for that.
  io.MousePos = mouse_.x < 0 || mouse_.y < 0 ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(mouse_.x, mouse_.y);
  io.MouseDown[0] = mouse_.primary_down;
  io.MouseDown[1] = mouse_.secondary_down;
  run_update_passes(context_, [&] { update(context_); });
  ImGui::Render();
  note_frame_drawn(context_);
  last_commands_ = context_.take_commands();
  // Known only after the update has run, so it affects what the next frame may take from the
  // queue, not this one.
  if (last_commands_.hold_typing || keyboard_focus_moving()) input_.hold_typing();
}

void HeadlessFrames::frames(int count, const std::function<void(GuiContext&)>& update) {
  for (int at = 0; at < count; ++at) frame(update);
}

// A result equal to the limit may mean that input is still waiting; input_waiting tells the two
// cases apart.
int HeadlessFrames::frames_until_input_taken(const std::function<void(GuiContext&)>& update, int limit) {
  int run = 0;
  while (input_waiting() && run < limit) {
    frame(update);
    ++run;
  }
  return run;
}

int HeadlessFrames::repaint_requests() const { return counter_->requests.load(); }

}  // namespace planner::workspace
