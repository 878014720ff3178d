#pragma once
// Widget tests on the window layer's frame driver: a root region over the whole display in
// each headless frame, the window's widget state in a theme, the key events of the window
// layer, a pointer that can press, move and release across frames, and (when asked) a
// recording of what the widgets paint.

#include <functional>

#include "model/interface_settings.h"
#include "workspace/native/headless_frames.h"
#include "workspace/native/painter_recording.h"
#include "workspace/widgets/ui.h"
#include "workspace/widgets/ui_state.h"

namespace planner::workspace::testing {

using FrameBody = std::function<void(GuiContext&, Ui&)>;

// Inside a toolkit frame: starts the widgets' frame and lays the body out in a root region
// over the whole display.
void with_root_region(GuiContext& context, UiState& state, const FrameBody& body);

class WidgetFrames {
 public:
  explicit WidgetFrames(Vec2 display = {800, 600}, Appearance appearance = Appearance::Nord);

  GuiContext& context() { return frames_.context(); }
  HeadlessFrames& driver() { return frames_; }
  UiState& state() { return *state_; }
  // Later frames lay out over `state` (an application's own widget state), themed alike.
  void use_state(UiState& state);
  // What the last frame painted, while recording.
  const RecordingPainter& painted() const { return recording_; }
  void record(bool on) { state_->painter_override = on ? &recording_ : nullptr; }

  void resize(Vec2 display);
  void frame(const FrameBody& body);
  // The pointer goes to the point (primary button unchanged), then one frame.
  void move_to(Vec2 point, const FrameBody& body);
  // The primary button goes down at the point, then one frame; release() lifts it there.
  void press(Vec2 point, const FrameBody& body);
  void release(const FrameBody& body);
  // press and release at the point.
  void click(Vec2 point, const FrameBody& body);
  // A drag from one point to another: the pointer goes there, presses, moves past the drag
  // threshold, rests over the target for two frames and releases there.
  void drag(Vec2 from, Vec2 to, const FrameBody& body);
  // Two clicks at the point in four frames.
  void double_click(Vec2 point, const FrameBody& body);
  // The secondary button goes down at the point, then up, in two frames.
  void secondary_click(Vec2 point, const FrameBody& body);
  // The pointer goes to the point and the wheels turn by `steps` there (x: the horizontal
  // wheel, y: the vertical one, up positive) with the modifiers held, in one frame.
  void wheel(Vec2 point, Vec2 steps, Modifiers modifiers, const FrameBody& body);
  // One frame with a press of the key (the modifiers held around it) in the window's key
  // events.
  void press_key(Key key, const FrameBody& body, Modifiers modifiers = {});

 private:
  HeadlessFrames frames_;
  UiState own_state_;
  UiState* state_ = &own_state_;
  Appearance appearance_;
  RecordingPainter recording_;
  Vec2 display_;
  MouseState mouse_;
};

}  // namespace planner::workspace::testing
