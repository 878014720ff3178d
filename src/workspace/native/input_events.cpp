#include "workspace/native/input_events.h"

#include <imgui.h>

#include <iterator>

namespace planner::workspace {

std::optional<std::size_t> InputEvents::find_press(Key key, Modifiers modifiers) const {
  for (std::size_t at = 0; at < events_.size(); ++at) {
    if (at < consumed_.size() && consumed_[at]) continue;
    const auto* event = std::get_if<KeyEvent>(&events_[at]);
    if (event != nullptr && event->pressed && event->key == key && event->modifiers == modifiers) return at;
  }
  return std::nullopt;
}

bool InputEvents::key_pressed(Key key, Modifiers modifiers) const { return find_press(key, modifiers).has_value(); }

bool InputEvents::consume_key(Key key, Modifiers modifiers) {
  const auto at = find_press(key, modifiers);
  if (!at) return false;
  consumed_.resize(events_.size(), false);
  consumed_[*at] = true;
  // The toolkit learnt of the key from the same event; make it look released and
  // untouched, so no widget acts on it this frame and it stays up until pressed again.
  const int index = std::get<KeyEvent>(events_[*at]).toolkit_key;
  if (ImGui::GetCurrentContext() == nullptr || index < 0) return true;
  ImGuiIO& io = ImGui::GetIO();
  const auto slot = static_cast<std::size_t>(index);
  if (slot < std::size(io.KeysDown)) {
    io.KeysDown[slot] = false;
    io.KeysDownDuration[slot] = -1.0f;
    io.KeysDownDurationPrev[slot] = -1.0f;
  }
  return true;
}

std::shared_ptr<const ColorImage> InputEvents::screenshot() const {
  for (const InputEvent& event : events_) {
    if (const auto* shot = std::get_if<ScreenshotEvent>(&event)) return shot->image;
  }
  return nullptr;
}

}  // namespace planner::workspace
