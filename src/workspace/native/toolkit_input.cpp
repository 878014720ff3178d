/*
 * Replays one frame's queued inputs, in order, into the toolkit's input state and collects the
 * mapped key events for the caller. Keys, characters, wheel and focus go to the toolkit as they
 * are met, while buttons and pointer are first gathered in members and written after the loop.
 * Those writes replace what the platform backend has set for the frame.
 */
#include "workspace/native/toolkit_input.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <iterator>

#include "workspace/native/glfw_keys.h"

namespace planner::workspace {

std::vector<InputEvent> ToolkitInput::apply(const InputFrame& frame) {
  ImGuiIO& io = ImGui::GetIO();
  std::vector<InputEvent> keys;
  for (const WindowInput& input : frame.inputs) {
    if (const auto* key = std::get_if<KeyInput>(&input)) {
      // GLFW reports a key it does not know as -1, which must not index the table.
      const bool known = key->code >= 0 && static_cast<std::size_t>(key->code) < std::size(io.KeysDown);
      // Only a change reaches the table, so that a key consumed while held stays up.
      if (known && !key->repeat) io.KeysDown[static_cast<std::size_t>(key->code)] = key->pressed;
      if (const std::optional<Key> mapped = key_from_glfw(key->code))
        keys.emplace_back(KeyEvent{.key = *mapped,
                                   .pressed = key->pressed,
                                   .repeat = key->repeat,
                                   .modifiers = key->modifiers,
                                   .toolkit_key = key->code});
    } else if (const auto* character = std::get_if<CharacterInput>(&input)) {
      io.AddInputCharacter(static_cast<unsigned int>(character->codepoint));
    } else if (const auto* button = std::get_if<ButtonInput>(&input)) {
      if (button->button >= 0 && static_cast<std::size_t>(button->button) < buttons_.size())
        buttons_[static_cast<std::size_t>(button->button)] = button->pressed;
    } else if (const auto* pointer = std::get_if<PointerInput>(&input)) {
      pointer_ = Vec2{pointer->x, pointer->y};
    } else if (const auto* presence = std::get_if<PointerPresenceInput>(&input)) {
      inside_ = presence->inside;
    } else if (const auto* wheel = std::get_if<WheelInput>(&input)) {
      // Added up, since one frame may carry several wheel inputs: two of 1 scroll by 2.
      io.MouseWheelH += wheel->x;
      io.MouseWheel += wheel->y;
    } else if (const auto* focus = std::get_if<FocusInput>(&input)) {
      io.AddFocusEvent(focus->focused);
    }
  }
  // Read from the table once all inputs are in, so the modifiers agree with the keys the toolkit
  // has been given.
  const Modifiers held = modifiers_held(io.KeysDown);
  io.KeyCtrl = held.ctrl;
  io.KeyShift = held.shift;
  io.KeyAlt = held.alt;
  io.KeySuper = held.super;
  for (std::size_t button = 0; button < buttons_.size(); ++button) io.MouseDown[button] = buttons_[button];
  // A held button keeps the pointer (a drag goes on outside the window).
  const bool holding = std::any_of(buttons_.begin(), buttons_.end(), [](bool down) { return down; });
  // The toolkit reads -FLT_MAX as no mouse at all, which ends hovering once the pointer has left
  // with no button held.
  if (pointer_) io.MousePos = inside_ || holding ? ImVec2(pointer_->x, pointer_->y) : ImVec2(-FLT_MAX, -FLT_MAX);
  io.DeltaTime = frame.time_step;
  return keys;
}

}  // namespace planner::workspace
