#pragma once
// The native window: a GLFW window with an OpenGL 3.3 core context, driven by an event
// loop on the calling thread that sleeps until input arrives or a repaint is due.

#include <functional>
#include <memory>
#include <string>

#include "base/result.h"
#include "workspace/native/frame_cycle.h"

namespace planner::workspace {

struct WindowOptions {
  std::string title;  // UTF-8
  // The X11 class and instance name.
  std::string app_id = "ferrowin";
  // Inner size and minimum inner size, in logical points at zoom 1.
  int width = 1366;
  int height = 768;
  int min_width = 510;
  int min_height = 500;
  bool focus_on_show = true;
  // Asks the window manager to keep the window below the others (best effort).
  bool always_below = false;
  bool vsync = true;
  // Publishes the number of frames drawn on the window (for tests that wait for frames),
  // and the number of tasks the last frame's plan held (ViewportCommands::tasks_drawn).
  bool publish_frame_count = false;
};

struct WindowError {
  std::string message;

  bool operator==(const WindowError&) const = default;
};

// The toolkit's index of a key in the window (its key-down table), or -1.
int toolkit_key_index(Key key);

// Builds the program side once the window and its toolkit context exist.
using AppCreator = std::function<std::unique_ptr<WindowApp>(GuiContext&)>;

// Opens the window, creates the app with `create`, runs frames until the window closes
// (by the user or by a close command), then destroys the app and the window. Frames come
// when input arrives or a repaint request falls due, and follow at once while input waits
// in the queue or the layout has not settled; a settled window waits. Errors: the window system, the window
// or its OpenGL context could not be started.
Status<WindowError> run_window(const WindowOptions& options, const AppCreator& create);

}  // namespace planner::workspace
