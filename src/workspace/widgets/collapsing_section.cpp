#include "workspace/widgets/collapsing_section.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "workspace/widgets/ui.h"

namespace planner::workspace {

bool collapsing_section(Ui& ui, std::string_view title, const std::function<void(Ui&)>& body) {
  const std::string label(title);
  const bool open = ImGui::TreeNodeEx(label.c_str(), ImGuiTreeNodeFlags_SpanAvailWidth);
  Response header;
  header.id = GImGui->LastItemData.ID;
  const ImRect& laid_out = GImGui->LastItemData.Rect;
  header.rect = Rect{{laid_out.Min.x, laid_out.Min.y}, {laid_out.Max.x, laid_out.Max.y}};
  ui.report(header, AccessRole::Header, label, open);
  if (!open) return false;
  {
    Ui inner(ui.state());
    body(inner);
  }
  ImGui::TreePop();
  return true;
}

}  // namespace planner::workspace
