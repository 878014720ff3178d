#pragma once
// What the desktop program sees of its window each frame: this frame's input events,
// repaint requests, commands to the window (screenshot, close, title), the zoom factor and
// the installed fonts. The window layer (or the headless frame driver) owns it and runs
// the toolkit's frame around the program's update.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "workspace/native/font_baking.h"
#include "workspace/native/input_events.h"
#include "workspace/native/repaint.h"

namespace planner::workspace {

// Commands the program gave the window during one frame.
struct ViewportCommands {
  bool screenshot = false;  // read the frame back; its image arrives as an event of a later frame
  bool close = false;
  std::optional<std::string> title;  // UTF-8
  std::optional<bool> dark_frame;    // the window frame's theme variant
  // Why the frame's first layout was discarded and laid out once more (run_update_passes).
  std::optional<std::string> discard;
  // Typed input waits in the next frame (see hold_typing).
  bool hold_typing = false;
  // The number of tasks in the plan this frame drew; none while there is no plan to draw.
  std::optional<std::size_t> tasks_drawn;
};

class GuiContext {
 public:
  explicit GuiContext(RepaintHandle repaint) : repaint_(std::move(repaint)) {}
  GuiContext(const GuiContext&) = delete;
  GuiContext& operator=(const GuiContext&) = delete;

  // A handle for other threads: safe to copy and to use from any thread.
  const RepaintHandle& repaint_handle() const { return repaint_; }
  void request_repaint() const { repaint_.request_repaint(); }
  void request_repaint_after(Clock::duration delay) const { repaint_.request_repaint_after(delay); }

  // This frame's input events.
  InputEvents& input() { return input_; }
  const InputEvents& input() const { return input_; }
  // When this frame began.
  Clock::time_point frame_time() const { return frame_time_; }

  void take_screenshot() { commands_.screenshot = true; }
  void close_window() { commands_.close = true; }
  void set_title(std::string title) { commands_.title = std::move(title); }
  // Asks for the window frame and title bar of the dark or the light system theme.
  void set_dark_frame(bool dark) { commands_.dark_frame = dark; }
  // Asks to throw this frame's layout away and run the update once more before anything is
  // shown (at most once a frame; see run_update_passes).
  void request_discard(std::string reason) {
    if (!commands_.discard) commands_.discard = std::move(reason);
  }
  bool discard_requested() const { return commands_.discard.has_value(); }
  // A widget is to take the keyboard focus in a coming frame: characters typed
  // meanwhile wait for it rather than reach the widget that has the focus now (or none).
  void hold_typing() { commands_.hold_typing = true; }
  // Tells the window how many tasks the plan this frame draws holds: a window that publishes
  // its frame count publishes this beside it, so that a change made elsewhere can be seen
  // drawn from outside.
  void note_tasks_drawn(std::size_t tasks) { commands_.tasks_drawn = tasks; }

  // Logical points per pixel: every size the program uses is in logical points; the
  // window shows them at this factor. Changing it rebakes the fonts before the next frame.
  float zoom_factor() const { return zoom_; }
  void set_zoom_factor(float zoom);

  // Installs font definitions as a whole, baked at `font_choices` (see FontBaker::install).
  void install_fonts(FontDefinitions definitions, std::vector<FontChoice> font_choices) {
    fonts_.install(std::move(definitions), std::move(font_choices));
  }
  // The baked font of a font_choice (the default font for a font_choice that was not installed).
  ImFont* font(FontChoice font_choice) const { return fonts_.font(font_choice); }

  // For the frame drivers: start a frame with its events; take the frame's commands.
  void begin_frame(InputEvents events, Clock::time_point now);
  ViewportCommands take_commands();
  FontBaker& font_baker() { return fonts_; }

 private:
  RepaintHandle repaint_;
  InputEvents input_;
  Clock::time_point frame_time_{};
  ViewportCommands commands_;
  float zoom_ = 1.0f;
  FontBaker fonts_;
};

}  // namespace planner::workspace
