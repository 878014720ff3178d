#include "workspace/native/input_queue.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "workspace/native/glfw_keys.h"

namespace planner::workspace {

namespace {

// What the frame being gathered holds so far, and whether one more input may join it.
class FrameGathering {
 public:
  explicit FrameGathering(bool typing_held) : typing_held_(typing_held) {}

  // Whether `input` joins the frame; when it does, the frame takes note of it.
  bool admit(const WindowInput& input) {
    if (ended_) return false;
    const bool joins = std::visit([this](const auto& each) { return take(each); }, input);
    if (joins) any_ = true;
    return joins;
  }

 private:
  // A key that changed in the frame, and whether the toolkit reads that change by the key's
  // state (a press of a key that does more than type).
  struct ChangedKey {
    int code;
    bool read_by_state;
  };

  bool take(const KeyInput& key) {
    // A key let go acts on nothing: it goes ahead of held typing, so that a key whose press
    // was taken is not held down (and repeated) while typing waits.
    if (typing_held_ && key.pressed) return false;
    const bool modifier = is_modifier_key(key.code);
    // The toolkit reads the modifiers once a frame: Ctrl let go in the frame that pressed A
    // would make that press a plain A. Only what it reads by state cares; a typed character
    // carries its case with it.
    if (modifier && read_by_state_) return false;
    // The toolkit drops a frame's characters while Ctrl or Super is down: only Shift may
    // change beside them.
    const bool shift = modifier && is_shift_key(key.code);
    if (modifier && !shift && typed_) return false;
    // A key let go acts on nothing, whatever the modifiers.
    const bool by_state = !modifier && key.pressed && key_read_by_state(key);
    // A text field acts on one editing key a frame: End and Backspace together would lose one.
    if (by_state && wordless_key_) return false;
    if (key.code >= 0) {
      const auto seen = std::find_if(changed_.begin(), changed_.end(),
                                     [&](const ChangedKey& changed) { return changed.code == key.code; });
      // A key that changes twice in a frame shows the toolkit only where it ended: a key that
      // merely types may, since its characters come on their own.
      if (seen != changed_.end() && (by_state || seen->read_by_state)) return false;
      if (seen == changed_.end()) changed_.push_back(ChangedKey{key.code, by_state});
    }
    if (by_state) {
      read_by_state_ = true;
      wordless_key_ = true;
    }
    if (modifier && !shift) modifier_changed_ = true;
    return true;
  }
  bool take(const CharacterInput&) {
    if (typing_held_ || wordless_key_ || button_pressed_ || modifier_changed_) return false;
    typed_ = true;
    return true;
  }
  bool take(const ButtonInput& button) {
    if (std::find(buttons_.begin(), buttons_.end(), button.button) != buttons_.end()) return false;
    // A click may move the keyboard focus: what was typed before it reaches its field first.
    if (button.pressed && typed_) return false;
    buttons_.push_back(button.button);
    if (button.pressed) button_pressed_ = true;
    read_by_state_ = true;
    return true;
  }
  bool take(const PointerInput&) const { return buttons_.empty() && !wheel_turned_; }
  bool take(const PointerPresenceInput&) const { return buttons_.empty() && !wheel_turned_; }
  bool take(const WheelInput&) {
    wheel_turned_ = true;
    read_by_state_ = true;
    return true;
  }
  bool take(const FocusInput&) {
    if (any_) return false;
    ended_ = true;
    return true;
  }

  // Whether the toolkit reads a press of the key by its state: every key but those that only
  // type a character.
  static bool key_read_by_state(const KeyInput& key) { return key.code >= 0 && key_types_no_character(key); }

  bool typing_held_;
  std::vector<ChangedKey> changed_;
  std::vector<int> buttons_;
  // A key read by state, a button or the wheel is in the frame: modifiers must stay as they were.
  bool read_by_state_ = false;
  bool wordless_key_ = false;
  // A modifier other than Shift changed.
  bool modifier_changed_ = false;
  bool button_pressed_ = false;
  bool typed_ = false;
  bool wheel_turned_ = false;
  bool any_ = false;
  bool ended_ = false;
};

float seconds_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<float>(to - from).count();
}

}  // namespace

bool key_types_no_character(const KeyInput& key) {
  if (key.modifiers.ctrl || key.modifiers.alt || key.modifiers.super) return true;
  const std::optional<Key> mapped = key_from_glfw(key.code);
  if (!mapped) return false;
  switch (*mapped) {
    case Key::Escape:
    case Key::Enter:
    case Key::Tab:
    case Key::Backspace:
    case Key::Delete:
    case Key::Insert:
    case Key::ArrowLeft:
    case Key::ArrowRight:
    case Key::ArrowUp:
    case Key::ArrowDown:
    case Key::Home:
    case Key::End:
    case Key::PageUp:
    case Key::PageDown:
      return true;
    default:
      return *mapped >= Key::F1 && *mapped <= Key::F12;
  }
}

void InputQueue::push(WindowInput input, Clock::time_point arrived) {
  waiting_.push_back(QueuedInput{std::move(input), arrived});
}

InputFrame InputQueue::take_frame(Clock::time_point now) {
  InputFrame frame;
  held_frames_ = std::exchange(hold_typing_, false) ? held_frames_ + 1 : 0;
  FrameGathering gathering(held_frames_ > 0 && held_frames_ <= kMostHeldFrames);
  std::optional<Clock::time_point> last_arrival;
  while (!waiting_.empty() && gathering.admit(waiting_.front().input)) {
    frame.inputs.push_back(std::move(waiting_.front().input));
    last_arrival = waiting_.front().arrived;
    waiting_.pop_front();
  }
  // A frame with input happens, for the toolkit, when its last input arrived (however late
  // it is drawn); one without input catches up with its own time.
  const Clock::time_point target = last_arrival.value_or(now);
  if (!toolkit_clock_) {
    frame.time_step = kFirstTimeStep;
    toolkit_clock_ = target;
    return frame;
  }
  frame.time_step = std::max(seconds_between(*toolkit_clock_, target), kLeastTimeStep);
  *toolkit_clock_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(frame.time_step));
  return frame;
}

}  // namespace planner::workspace
