/*
 * Sizes the scroll area from the content height measured last frame, then measures again for the
 * next, so a change of content is followed one frame late. The stored height may exceed the
 * maximum: only the area is limited.
 */
#include "workspace/widgets/scroll/bounded_scroll_area.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// Marks an area with no measurement yet; 0 would be taken for empty content.
constexpr float kUnmeasured = std::numeric_limits<float>::quiet_NaN();

}  // namespace

float bounded_scroll_height(float measured_content, float max_height) {
  if (std::isnan(measured_content)) return max_height;
  // Empty content still gets one point, because the toolkit reads a child height of 0 as all the
  // room left. The clamp needs `max_height` to be at least 1.
  return std::clamp(measured_content, 1.0f, max_height);
}

void bounded_scroll_area(Ui& ui, std::string_view id, float max_height, const std::function<void(Ui&)>& body) {
  const std::string name(id);
  // The content's height is kept in the surrounding region's memory under the area's id.
  ImGuiStorage* memory = ImGui::GetStateStorage();
  const ImGuiID key = ImGui::GetID(name.c_str());
  const float height = bounded_scroll_height(memory->GetFloat(key, kUnmeasured), max_height);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 0);
  ImGui::BeginChild(name.c_str(), {0, height}, false, ImGuiWindowFlags_NoBackground);
  ImGui::PopStyleVar(2);
  float content = 0;
  {
    Ui inner(ui.state());
    body(inner);
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // Read before EndChild, while the child is still the current window.
    content = window->DC.CursorMaxPos.y - window->DC.CursorStartPos.y;
  }
  ImGui::EndChild();
  memory->SetFloat(key, content);
}

}  // namespace planner::workspace
