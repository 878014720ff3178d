#pragma once
// A form whose save came back unanswered within the window's short wait remembers what it
// sent: that save may be stored already. When a later answer confirms it while the form
// still holds what was sent, the form is done as a save in time would have left it, so a
// second save cannot store the same thing again.

#include <optional>

namespace planner::workspace {

// Whether the late answer confirms the save of `sent` and the form still holds it (`now`,
// null when the form holds nothing it could send). Any answer ends the wait: `sent` is
// emptied.
template <typename Value>
[[nodiscard]] bool late_confirmation_closes(std::optional<Value>& sent, bool save_confirmed, const Value* now) {
  const bool closes = save_confirmed && sent && now != nullptr && *sent == *now;
  sent.reset();
  return closes;
}

}  // namespace planner::workspace
