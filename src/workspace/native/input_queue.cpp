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
  bool take(const KeyInput& key) {
    if (typing_held_) return false;
    // The toolkit reads the modifiers once a frame, after its keys: Ctrl let go in the frame
    // that pressed A would make that press a plain A.
    const bool modifier = is_modifier_key(key.code);
    if (modifier && key_pressed_) return false;
    if (key.code >= 0) {
      if (std::find(keys_.begin(), keys_.end(), key.code) != keys_.end()) return false;
      keys_.push_back(key.code);
    }
    if (key.pressed && !modifier) key_pressed_ = true;
    if (key.pressed && key_types_no_character(key)) wordless_key_ = true;
    return true;
  }
  bool take(const CharacterInput&) const { return !typing_held_ && !wordless_key_; }
  bool take(const ButtonInput& button) {
    if (std::find(buttons_.begin(), buttons_.end(), button.button) != buttons_.end()) return false;
    buttons_.push_back(button.button);
    return true;
  }
  bool take(const PointerInput&) const { return buttons_.empty() && !wheel_turned_; }
  bool take(const PointerPresenceInput&) const { return buttons_.empty() && !wheel_turned_; }
  bool take(const WheelInput&) {
    wheel_turned_ = true;
    return true;
  }
  bool take(const FocusInput&) {
    if (any_) return false;
    ended_ = true;
    return true;
  }

  bool typing_held_;
  std::vector<int> keys_;
  std::vector<int> buttons_;
  bool wordless_key_ = false;
  bool key_pressed_ = false;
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
