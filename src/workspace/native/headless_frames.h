#pragma once
// Frames without a window, for tests: a toolkit context with a display of a given size in
// logical points, the fonts baked, a scripted mouse and scripted input events. Only one
// may exist at a time (the toolkit has one current context).

#include <functional>
#include <string_view>
#include <vector>

#include "workspace/native/geometry.h"
#include "workspace/native/gui_context.h"
#include "workspace/native/input_queue.h"
#include "workspace/native/toolkit_input.h"

struct ImGuiContext;

namespace planner::workspace {

struct MouseState {
  float x = -1.0f;  // logical points; negative: outside the window
  float y = -1.0f;
  bool primary_down = false;
  bool secondary_down = false;
};

class HeadlessFrames {
 public:
  explicit HeadlessFrames(float width = 1366.0f, float height = 768.0f);
  ~HeadlessFrames();
  HeadlessFrames(const HeadlessFrames&) = delete;
  HeadlessFrames& operator=(const HeadlessFrames&) = delete;

  GuiContext& context() { return context_; }

  void set_display_size(float width, float height);
  void set_mouse(MouseState mouse) { mouse_ = mouse; }
  // An event for the next frame; a key event goes through the input queue as a tap (see
  // queue_key).
  void queue(InputEvent event);
  // A key tapped, with the keys of `modifiers` held around it: it goes through the window's
  // input queue, is down in the frame that takes it and up again by the next.
  void queue_key(Key key, Modifiers modifiers = {});
  // Wheel steps for the next frame (x: the horizontal wheel, y: the vertical one, up
  // positive), with the modifiers held while the wheel turns.
  void queue_wheel(Vec2 steps, Modifiers modifiers = {});
  // Characters typed (UTF-8), through the input queue, each after what was queued before.
  void queue_text(std::string_view text);
  // Whether queued input waits for a later frame (the queue lets a frame take at most one
  // change of each key).
  bool input_waiting() const { return !input_.empty(); }
  // The frame time of later frames (default: the real time at each frame).
  void set_frame_time(Clock::time_point when) { frame_time_ = when; }

  // Runs one toolkit frame around `update` (between NewFrame and Render).
  void frame(const std::function<void(GuiContext&)>& update);
  // Runs `count` frames with the mouse unchanged.
  void frames(int count, const std::function<void(GuiContext&)>& update);
  // Runs frames until no queued input waits (at most `limit`); the number run.
  int frames_until_input_taken(const std::function<void(GuiContext&)>& update, int limit = 200);

  // How often a repaint request (from any thread) would have woken the window.
  int repaint_requests() const;
  // The commands of the last frame.
  const ViewportCommands& last_commands() const { return last_commands_; }

 private:
  struct Counter;
  std::shared_ptr<Counter> counter_;
  GuiContext context_;
  ImGuiContext* toolkit_ = nullptr;
  float width_;
  float height_;
  MouseState mouse_;
  InputQueue input_;
  ToolkitInput toolkit_input_;
  std::vector<InputEvent> queued_;  // events other than input (screenshots)
  std::vector<int> released_;       // keys pressed in the last frame, released before the next
  std::optional<Clock::time_point> frame_time_;
  ViewportCommands last_commands_;
};

}  // namespace planner::workspace
