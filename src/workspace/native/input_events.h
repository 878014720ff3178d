#pragma once
// The input events of one frame, collected by the window layer before the toolkit's own
// handling: key events (read without consuming them, or consumed on a match so that no
// widget sees the key) and the image of a requested screenshot.

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "workspace/native/color_image.h"

namespace planner::workspace {

// Physical keys: digits and letters are the keys at those places on a US keyboard, so
// shortcuts work the same under any layout (a Russian one included).
enum class Key : std::uint8_t {
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Escape,
  Enter,
  Tab,
  Backspace,
  Delete,
  Insert,
  Space,
  ArrowLeft,
  ArrowRight,
  ArrowUp,
  ArrowDown,
  Home,
  End,
  PageUp,
  PageDown,
  Minus,
  Plus,
  Equals,
  Comma,
  Period,
  Slash,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

struct Modifiers {
  bool ctrl = false;  // "Command" of the shortcuts
  bool shift = false;
  bool alt = false;
  bool super = false;  // "Mac Cmd"

  bool operator==(const Modifiers&) const = default;
  static Modifiers none() { return {}; }
  static Modifiers command() { return {.ctrl = true}; }
};

struct KeyEvent {
  Key key;
  bool pressed = true;  // false for a release
  bool repeat = false;  // a held key's repetition
  Modifiers modifiers;
  // The toolkit's index of the key, so a consumed key can be hidden from widgets.
  int toolkit_key = -1;

  bool operator==(const KeyEvent&) const = default;
};

// The image of a screenshot the window took at the end of an earlier frame.
struct ScreenshotEvent {
  std::shared_ptr<const ColorImage> image;
};

using InputEvent = std::variant<KeyEvent, ScreenshotEvent>;

class InputEvents {
 public:
  InputEvents() = default;
  explicit InputEvents(std::vector<InputEvent> events) : events_(std::move(events)) {}

  const std::vector<InputEvent>& all() const { return events_; }
  // Whether the event at this place of all() was consumed.
  bool consumed(std::size_t at) const { return at < consumed_.size() && consumed_[at]; }
  // Adds an event to this frame's list (scripted input of test programs).
  void push(InputEvent event) { events_.push_back(std::move(event)); }
  // Whether a press (or repetition) of `key` with exactly these modifiers is in the list
  // and not consumed. Consumes nothing.
  bool key_pressed(Key key, Modifiers modifiers) const;
  // The same, but the first matching event is consumed: later checks do not see it and
  // the toolkit's widgets do not see the key in this frame.
  bool consume_key(Key key, Modifiers modifiers);
  // The image of the first screenshot event, read without consuming it.
  std::shared_ptr<const ColorImage> screenshot() const;

 private:
  std::optional<std::size_t> find_press(Key key, Modifiers modifiers) const;

  std::vector<InputEvent> events_;
  std::vector<bool> consumed_;
};

}  // namespace planner::workspace
