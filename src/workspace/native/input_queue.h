#pragma once
// The window's input in the order it arrived, handed to the toolkit frame by frame. The
// toolkit reads key and button state once a frame, so a press and its release, or two keys
// that reach one frame together, would act as one: each frame takes at most one transition
// per key it reads by state and per mouse button, and what comes after a transition that
// must wait waits with it, characters included, for the next frame. Keys that only type
// share a frame with their characters, so that a burst of typing reaches its field at once.

#include <cstdint>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

#include "workspace/native/input_events.h"
#include "workspace/native/repaint.h"

namespace planner::workspace {

// A key went down, repeated or came up. `code` is the window system's key code, which is
// also the toolkit's key index (-1 for a key it has none for).
struct KeyInput {
  int code = -1;
  bool pressed = true;
  bool repeat = false;
  Modifiers modifiers{};

  bool operator==(const KeyInput&) const = default;
};
// A character typed (a Unicode code point).
struct CharacterInput {
  char32_t codepoint = 0;

  bool operator==(const CharacterInput&) const = default;
};
// A mouse button (0 primary, 1 secondary, 2 middle …) went down or up.
struct ButtonInput {
  int button = 0;
  bool pressed = true;

  bool operator==(const ButtonInput&) const = default;
};
// The pointer moved, in window pixels.
struct PointerInput {
  float x = 0;
  float y = 0;

  bool operator==(const PointerInput&) const = default;
};
// The pointer entered or left the window.
struct PointerPresenceInput {
  bool inside = true;

  bool operator==(const PointerPresenceInput&) const = default;
};
// The wheel turned (in the window system's steps).
struct WheelInput {
  float x = 0;
  float y = 0;

  bool operator==(const WheelInput&) const = default;
};
// The window gained or lost the keyboard focus.
struct FocusInput {
  bool focused = true;

  bool operator==(const FocusInput&) const = default;
};

using WindowInput =
    std::variant<KeyInput, CharacterInput, ButtonInput, PointerInput, PointerPresenceInput, WheelInput, FocusInput>;

struct QueuedInput {
  WindowInput input;
  Clock::time_point arrived;
};

// What one frame hands to the toolkit.
struct InputFrame {
  std::vector<WindowInput> inputs;
  // How far the toolkit's clock moves this frame (its DeltaTime), in seconds: to the
  // arrival of the frame's last input, so that the toolkit measures a double click split
  // over frames by when its clicks arrived, and to the frame's own time in a frame without
  // input.
  float time_step = 0;
};

class InputQueue {
 public:
  // The least step of the toolkit's clock (it needs time to move in every frame).
  static constexpr float kLeastTimeStep = 1.0f / 10000;
  // The step of the first frame, which has no frame before it.
  static constexpr float kFirstTimeStep = 1.0f / 60;
  // The most frames in a row that typing is held back (a focus request no widget takes
  // must not hold it for ever).
  static constexpr int kMostHeldFrames = 4;

  void push(WindowInput input, Clock::time_point arrived);
  bool empty() const { return waiting_.empty(); }
  std::size_t size() const { return waiting_.size(); }

  // The inputs of the frame beginning at `now`, taken from the front of the queue: all that
  // may reach one frame together. A key the toolkit reads by state (an editing or moving key,
  // a key with Ctrl, Alt or Super) or a button that already changed in this frame ends it,
  // and so does a key that only types changing after such a change of itself, and a second
  // press of a key read by state (a text field acts on one editing key a frame); a modifier
  // after a key read by state, a button or the wheel (each must see the modifiers of its own
  // moment); a pointer move after a button changed or the wheel turned (a click must be seen
  // where it happened); a character after a key that types none (Enter, Tab, an arrow, a key
  // with Ctrl: the toolkit reads a frame's characters before its keys) or after a button
  // press, and a button press after a character (a click or a Tab may move the keyboard
  // focus: the characters typed before it reach the field they were typed into first); and
  // a focus change after anything (a focus change clears the toolkit's keys). A focus change
  // that comes first is the frame's only input.
  InputFrame take_frame(Clock::time_point now);
  // Key presses and typed characters wait in the next frame, and what follows them: the
  // keyboard focus is moving to another widget (the toolkit gives a field the focus a frame or
  // two after it is asked to, and a field reads no characters in the frame it takes the
  // focus, nor its editing keys and shortcuts such as Ctrl+A), and what is typed must reach
  // that one. Pointer input and keys let go before it still go: a key held down while the
  // focus moves would repeat (a Tab would go on moving it).
  void hold_typing() { hold_typing_ = true; }

 private:
  std::deque<QueuedInput> waiting_;
  bool hold_typing_ = false;
  int held_frames_ = 0;
  std::optional<Clock::time_point> toolkit_clock_;
};

// Whether a key press types no character: the editing and moving keys, the function keys,
// and any key held with Ctrl, Alt or Super.
bool key_types_no_character(const KeyInput& key);

}  // namespace planner::workspace
