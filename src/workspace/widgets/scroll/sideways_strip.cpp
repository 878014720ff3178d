/*
 * Runs a callback inside a child region that fills the remaining room, and separately builds a
 * pointer response for a bare rectangle.
 */
#include "workspace/widgets/scroll/sideways_strip.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "workspace/widgets/ui.h"

namespace planner::workspace {

void sideways_strip(Ui& ui, const std::string& name, bool back_to_start, const std::function<void(Ui&)>& body) {
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 0);
  // A negative value leaves that axis alone, so only x goes back to 0. It applies to the next
  // window begun, so it must come before BeginChild.
  if (back_to_start) ImGui::SetNextWindowScroll({0, -1});
  ImGui::BeginChild(name.c_str(), {0, 0}, false, ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollbar);
  // Popped before the body runs, so regions nested in it don't inherit the zero padding.
  ImGui::PopStyleVar(2);
  {
    Ui strip(ui.state());
    body(strip);
  }
  ImGui::EndChild();
}

Response region_target(Ui& ui, const Rect& rect) {
  Response target;
  target.rect = rect;
  target.enabled = ui.enabled();
  target.pointer_over =
      ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
      rect.contains(ui.pointer());
  target.hovered = target.enabled && target.pointer_over;
  return target;
}

}  // namespace planner::workspace
