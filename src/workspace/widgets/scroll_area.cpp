/*
 * Wraps the toolkit's child windows as scroll areas and lays out long lists in them. Skipped items
 * still take up room, so the scroll range holds steady while only items in view run their body.
 */
#include "workspace/widgets/scroll_area.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "workspace/widgets/ui.h"

namespace planner::workspace {

void filling_scroll_area(Ui& ui, std::string_view id, ScrollAxes axes, const std::function<void(Ui&)>& body) {
  const std::string name(id);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoBackground;
  if (axes == ScrollAxes::Both) flags |= ImGuiWindowFlags_HorizontalScrollbar;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 0);
  ImGui::BeginChild(name.c_str(), {0, 0}, false, flags);
  ImGui::PopStyleVar(2);
  {
    Ui inner(ui.state());
    body(inner);
  }
  ImGui::EndChild();
}

void scroll_cursor_to_top(Ui& /*ui*/) {
  const ImGuiWindow* window = ImGui::GetCurrentWindow();
  // The toolkit wants a position relative to the window; the ratio 0 puts it at the top edge.
  ImGui::SetScrollFromPosY(ImGui::GetCursorScreenPos().y - window->Pos.y, 0.0f);
}

CulledItem culled_item(Ui& ui, std::uint64_t key, float estimate, const std::function<void(Ui&)>& body) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // Seeding with the id stack's top keeps equal keys in different lists apart.
  const ImGuiID id = ImHashData(&key, sizeof key, window->IDStack.back());
  ImGuiStorage* memory = ImGui::GetStateStorage();
  const float top = window->DC.CursorPos.y;
  const float height = memory->GetFloat(id, estimate);
  // Touching an edge counts as visible. With a clip from 100 to 500 and a height of 20, a top of
  // 85 is drawn and 70 is skipped.
  const bool drawn = !(top > window->ClipRect.Max.y || top + height < window->ClipRect.Min.y);
  if (drawn) {
    ImGui::BeginGroup();
    body(ui);
    ImGui::EndGroup();
    memory->SetFloat(id, ImGui::GetItemRectSize().y);
  } else {
    ImGui::Dummy({1, height});
  }
  // The group or the dummy is the last item, so this reads either one's rectangle.
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  return {{{min.x, min.y}, {max.x, max.y}}, drawn};
}

}  // namespace planner::workspace
