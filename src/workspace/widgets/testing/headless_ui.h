#pragma once
// Frames of the toolkit without a window, for widget tests: a full-display root region,
// a scripted pointer and keys, and the widgets' per-window state.

#include <functional>

#include "workspace/native/geometry.h"
#include "workspace/native/gui_context.h"
#include "workspace/native/painter_recording.h"
#include "workspace/widgets/ui.h"
#include "workspace/widgets/ui_state.h"

struct ImGuiContext;

namespace planner::workspace::testing {

class HeadlessUi {
 public:
  explicit HeadlessUi(Vec2 display = {800, 600});
  ~HeadlessUi();
  HeadlessUi(const HeadlessUi&) = delete;
  HeadlessUi& operator=(const HeadlessUi&) = delete;

  UiState& state() { return state_; }
  GuiContext& gui() { return gui_; }
  // What the last frame painted through the program's painter.
  const RecordingPainter& painted() const { return recording_; }

  void move_to(Vec2 point) { pointer_ = point; }
  // One frame in which the body lays out the root region.
  void frame(const std::function<void(Ui&)>& body);
  // Two frames: the primary button goes down at the point, then up.
  void click(Vec2 point, const std::function<void(Ui&)>& body);
  // One frame in which the primary button is down at the point (press, hold or drag).
  void press(Vec2 point, const std::function<void(Ui&)>& body);
  // One frame in which the primary button is up at the point.
  void release(Vec2 point, const std::function<void(Ui&)>& body);
  // One frame in which Escape is pressed.
  void press_escape(const std::function<void(Ui&)>& body);

 private:
  void run(const std::function<void(Ui&)>& body, bool mouse_down, bool escape);

  ImGuiContext* context_;
  GuiContext gui_{RepaintHandle::detached()};
  UiState state_;
  RecordingPainter recording_;
  Vec2 display_;
  Vec2 pointer_{-100, -100};
};

}  // namespace planner::workspace::testing
