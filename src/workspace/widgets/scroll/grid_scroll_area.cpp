/*
 * Opens a child window that keeps its own scroll position and runs the body in it through a new Ui
 * on the same state. The first-show flag is read and set before the child opens, while the
 * surrounding region's storage is current; the first offset is applied after, when scrolling acts
 * on the child.
 */
#include "workspace/widgets/scroll/grid_scroll_area.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <optional>

#include "workspace/widgets/scroll/scroll_bar_look.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

void grid_scroll_area(Ui& ui, const GridScrollArea& area, const std::function<void(Ui&)>& body) {
  // The first-show flag lives in the surrounding region's memory.
  bool first_show = false;
  // Showing the area without a first offset leaves the flag unset, so an offset given later still
  // applies once.
  if (area.first_offset) {
    ImGuiStorage* memory = ImGui::GetStateStorage();
    const ImGuiID key = ImGui::GetID(area.first_show_key.c_str());
    first_show = !memory->GetBool(key, false);
    memory->SetBool(key, true);
  }
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoBackground;
  if (area.horizontal) flags |= ImGuiWindowFlags_HorizontalScrollbar;
  {
    // This scope ends before the body runs, so it spans only the opening of the area.
    std::optional<SolidScrollBarScope> bar;
    if (area.thin_bar) bar.emplace(ui, area.name);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 0);
    ImGui::BeginChild(area.name.c_str(), {area.size.x, area.size.y}, false, flags);
    ImGui::PopStyleVar(2);
  }
  if (first_show) ImGui::SetScrollY(*area.first_offset);
  {
    Ui inner(ui.state());
    body(inner);
  }
  ImGui::EndChild();
}

}  // namespace planner::workspace
