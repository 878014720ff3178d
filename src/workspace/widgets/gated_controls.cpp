/*
 * Runs widgets inside a disabled scope that is closed again before the call returns. The two icon
 * buttons and the row all go through `gated_scope`, and the row adds a minimum height and a
 * response of its own.
 */
#include "workspace/widgets/gated_controls.h"

#include <imgui.h>

#include "model/language.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

Response gated_button(Ui& ui, bool enabled, Icon icon, std::string_view tooltip) {
  Response response;
  gated_scope(ui, enabled, [&](Ui& scope) { response = icon_button(scope, icon, tooltip, false, kIconButtonSize); });
  return response;
}

}  // namespace

void gated_scope(Ui& ui, bool enabled, const std::function<void(Ui&)>& body) {
  // Passing false does not enable anything: inside a scope that is already disabled the body stays
  // disabled.
  ImGui::BeginDisabled(!enabled);
  body(ui);
  ImGui::EndDisabled();
}

Response gated_icon_button(Ui& ui, bool enabled, std::string_view tooltip) {
  return gated_button(ui, enabled, Icon::Sidebar, tooltip);
}

Response next_days_button(Ui& ui, bool enabled) {
  return gated_button(ui, enabled, Icon::ChevronRight, bilingual("Следующие дни", "Next days"));
}

Response gated_row(Ui& ui, bool enabled, const std::function<void(Ui&)>& content) {
  const Vec2 start = ui.cursor();
  ImGui::BeginGroup();
  gated_scope(ui, enabled, content);
  ImGui::EndGroup();
  const ImVec2 max = ImGui::GetItemRectMax();
  const float height = std::max(max.y - start.y, ui.style().spacing.interact_min_height);
  Rect rect{start, {max.x, start.y + height}};
  // Content 20 high with a minimum of 28 gets 8 more below it. The cursor first returns to the
  // content's bottom edge, past which the group's item spacing has moved it.
  if (height > max.y - start.y) {
    ImGui::SetCursorScreenPos({start.x, max.y});
    ImGui::Dummy({0, height - (max.y - start.y)});
  }
  Response row = ui.interact(rect, ui.next_id(), Sense::Hover);
  // The scope has ended by now, so the flag has to be applied to the row's response by hand.
  row.enabled = enabled && row.enabled;
  return row;
}

}  // namespace planner::workspace
