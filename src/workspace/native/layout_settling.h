#pragma once
// Whether the toolkit's layout has come to rest. Windows and popups find their size and
// place over a few frames (a popup is measured hidden in its first, an auto-fitted window
// grows, a centred one moves once its size is known), and scroll and keyboard-focus
// requests act in the frame after the one that made them: a window that drew only on input
// would show such a layout half done until the next input.

#include <cstdint>
#include <vector>

#include "workspace/native/geometry.h"

namespace planner::workspace {

// After a frame: whether the toolkit is moving the keyboard focus (a widget asked for it,
// the toolkit takes it there in the coming frames).
bool keyboard_focus_moving();

class LayoutWatch {
 public:
  // After a frame's Render: whether every toolkit window has the place, size, extent of
  // content and scroll it had after the frame before, and the toolkit has nothing pending (a window
  // hidden while measured, an auto-fit, a scroll or keyboard-focus request). Not after the
  // first frame.
  bool settled_after_frame();

 private:
  struct Placement {
    std::uint32_t id = 0;
    Vec2 pos;
    Vec2 size;
    Vec2 content;
    Vec2 scroll;

    bool operator==(const Placement&) const = default;
  };

  bool seen_ = false;
  std::vector<Placement> last_;
};

}  // namespace planner::workspace
