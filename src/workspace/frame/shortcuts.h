#pragma once
// The window's keyboard shortcuts and zoom keys, read from this frame's key events.

#include <cstdint>
#include <optional>

#include "model/plan.h"
#include "model/view.h"
#include "workspace/native/input_events.h"

namespace planner::workspace {

enum class ShortcutCommand : std::uint8_t {
  Search,    // Ctrl+F, while the search feature is shown
  New,       // Ctrl+N; a bare Space outside the views that type or have no list
  Inbox,     // Alt+1
  Today,     // Alt+2
  Upcoming,  // Alt+3 ("plans")
  Someday,   // Alt+5
  Archive,   // Alt+6
  Trash,     // Alt+7
  Calendar,  // Alt+8
  Undo,      // Ctrl+Z
};

// The command of the first key press of this frame that names one, reading without
// consuming. While `text_input` (a widget has keyboard focus) only Ctrl+F and Ctrl+N count,
// so typing is never taken for a shortcut. Further modifiers do not matter but for Space,
// which counts only with none at all and not in Search, Habits, Timer, Archive, Trash and
// Settings.
std::optional<ShortcutCommand> shortcut_command(const InputEvents& events, const View& view, const Plan& plan,
                                                bool text_input);

// The interface scale after this frame's zoom keys: Ctrl+0 gives 100, else Ctrl and plus or
// equals add 10, else Ctrl and minus take 10 (saturating; Alt and Shift may be held). The
// presses of the rule that decides are consumed; the caller clamps the result.
std::uint16_t apply_zoom_shortcuts(InputEvents& events, std::uint16_t scale);

}  // namespace planner::workspace
