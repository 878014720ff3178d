#pragma once
// The input scripts of ferrowin_probe: one step a line, replayed through the window layer
// frame by frame before the capture.
//
//   # a comment; blank lines are skipped
//   move X Y            the pointer to (X, Y) in logical points (one frame)
//   click [X Y]         a primary press and release (two frames), at the point or where the pointer is
//   double-click [X Y]  two clicks in four frames
//   right-click [X Y]   a secondary press and release
//   drag X1 Y1 X2 Y2    press at the first point, move in eight frames to the second, release
//   hold X1 Y1 X2 Y2    the same without the release: the capture shows the drag in flight
//   key CHORD           a key press, e.g. "key Escape", "key Ctrl+N", "key Shift+Tab"
//   type TEXT           the rest of the line as typed characters (UTF-8)
//   wait N              N frames without new input

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "workspace/native/geometry.h"
#include "workspace/native/input_events.h"

namespace planner::workspace::probe {

// The input of one frame.
struct FrameInput {
  Vec2 pointer{-1e6f, -1e6f};
  bool primary_down = false;
  bool secondary_down = false;
  std::vector<KeyEvent> keys;
  std::u32string text;

  bool operator==(const FrameInput&) const = default;
};

struct ScriptError {
  std::size_t line = 0;
  std::string message;

  std::string display() const;
  bool operator==(const ScriptError&) const = default;
};

// The frames a script plays, in order. Errors: an unknown step, a missing or malformed
// number, an unknown key, each with its line number.
Result<std::vector<FrameInput>, ScriptError> parse_probe_script(std::string_view script);

// A key chord such as "Ctrl+Shift+N" or "Escape".
Result<KeyEvent, std::string> parse_key_chord(std::string_view chord);

}  // namespace planner::workspace::probe
