/*
 * Searches the current toolkit context for a scroll area's child window by part of its name.
 */
#include "workspace/widgets/testing/drawn_scroll_area.h"

namespace planner::workspace::testing {

const ImGuiWindow* drawn_scroll_area(std::string_view name) {
  const ImGuiWindow* found = nullptr;
  // The loop goes on after a match, so the last match is returned.
  for (const ImGuiWindow* window : GImGui->Windows)
    if ((window->Flags & ImGuiWindowFlags_ChildWindow) && window->WasActive &&
        std::string_view(window->Name).find(name) != std::string_view::npos)
      found = window;
  return found;
}

}  // namespace planner::workspace::testing
