#include "workspace/widgets/drag_value.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "workspace/widgets/ui.h"

namespace planner::workspace {

bool drag_value(Ui& ui, std::uint32_t& value, const DragValueSpec& spec) {
  const Style& style = ui.style();
  const FontChoice font = style.font(TextStyle::Body);
  const float widest = ui.metrics(font).width(std::to_string(spec.max));
  const float width = spec.width > 0 ? spec.width : widest + 2 * style.spacing.button_padding.x + 8;
  const std::string label = "##" + std::string(spec.id);
  ImGui::SetNextItemWidth(width);
  std::uint32_t edited = value;
  const bool moved = ImGui::DragScalar(label.c_str(), ImGuiDataType_U32, &edited, spec.speed, &spec.min, &spec.max,
                                       "%u", ImGuiSliderFlags_AlwaysClamp);
  ui.state().accessibility.add(
      AccessEntry{ImGui::GetItemID(), AccessRole::TextField, std::string(spec.id), std::to_string(edited), false});
  if (!moved || edited == value) return false;
  value = std::clamp(edited, spec.min, spec.max);
  return true;
}

}  // namespace planner::workspace
