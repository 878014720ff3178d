#pragma once
// The steps every frame takes around the program's update, shared by the window and the
// headless frame driver.

#include "workspace/native/gui_context.h"

namespace planner::workspace {

// The program side of a window: one update per frame, between the toolkit's NewFrame and
// Render, on the main thread.
class WindowApp {
 public:
  virtual ~WindowApp() = default;
  // Before the toolkit's frame, after the platform's input reached it: a test program
  // replays scripted input here. The default adds nothing.
  virtual void before_frame(GuiContext& /*context*/) {}
  virtual void update(GuiContext& context) = 0;
};

// Before the toolkit's NewFrame: bakes the fonts again when the definitions or the zoom
// changed, and sets the display to the framebuffer's size in logical points (pixels / zoom)
// with the zoom as framebuffer scale. Returns whether the fonts were rebaked.
bool prepare_frame_io(GuiContext& context, float framebuffer_width, float framebuffer_height);

// After the toolkit's Render: the characters the frame drew that no font had baked yet are
// baked before the next frame, which is asked for at once so that they show.
void note_frame_drawn(GuiContext& context);

}  // namespace planner::workspace
