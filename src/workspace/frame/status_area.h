#pragma once
// The status card at the bottom centre of the window: the save or read in flight, why the
// workspace could not be opened, and the last notice with its buttons (Undo for the archive
// notice while its undo snapshot exists, and Close).

#include <optional>
#include <string>

#include "workspace/app/workspace_app.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

inline constexpr float kStatusAreaRaise = 68;

struct StatusCard {
  // The content's least width: the window less 40, at most 590.
  float min_width = 0;
  std::optional<std::string> save_state;
  // Why the workspace could not be opened, in `danger`; it hides the notice and its buttons.
  std::optional<std::string> load_failure;
  std::optional<std::string> notice;
  bool undo = false;
  bool close = false;

  bool operator==(const StatusCard&) const = default;
};

// Whether the status area shows: a load failure, a save-state text or a notice, or a held
// notice.
bool status_area_shown(const WorkspaceApp& app, const std::optional<std::string>& save_state);

// What the card holds in a window `window_width` wide.
StatusCard status_card(const WorkspaceApp& app, std::optional<std::string> save_state, float window_width);

// Draws the card while it is shown. Undo takes the last change back and clears the notice;
// Close clears the notice.
void show_status_area(WorkspaceApp& app, GuiContext& context);

}  // namespace planner::workspace
