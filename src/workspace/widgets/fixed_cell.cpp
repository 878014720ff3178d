/*
 * Runs a body in a borderless child window of a given size, and returns a response that carries
 * its rectangle and hover state but no clicks.
 */
#include "workspace/widgets/fixed_cell.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "workspace/widgets/ui.h"

namespace planner::workspace {

Response fixed_cell(Ui& ui, std::string_view id, Vec2 size, const std::function<void(Ui&)>& body) {
  const Vec2 at = ui.cursor();
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 0);
  const std::string name(id);
  ImGui::BeginChild(name.c_str(), {size.x, size.y}, false,
                    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBackground);
  // The child has taken both values when it began; popping them here keeps them away from whatever
  // the body opens.
  ImGui::PopStyleVar(2);
  {
    Ui inner(ui.state());
    body(inner);
  }
  ImGui::EndChild();
  Response r;
  r.rect = Rect::from_min_size(at, size);
  // Read straight after `EndChild`, before another item replaces the last one.
  r.id = GImGui->LastItemData.ID;
  r.enabled = ui.enabled();
  r.pointer_over =
      ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
      ImGui::IsMouseHoveringRect({r.rect.min.x, r.rect.min.y}, {r.rect.max.x, r.rect.max.y});
  r.hovered = r.enabled && r.pointer_over;
  return r;
}

}  // namespace planner::workspace
