#include "workspace/frame/panel.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "workspace/widgets/fixed_cell.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr ImGuiWindowFlags kPanelFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse |
    ImGuiWindowFlags_NoFocusOnAppearing;

}  // namespace

void show_panel(UiState& state, std::string_view name, const Rect& rect, const PanelLook& look, bool interactive,
                const std::function<void(Ui&)>& content, const std::function<void(Ui&)>& decorate) {
  ImGui::SetNextWindowPos({rect.min.x, rect.min.y});
  ImGui::SetNextWindowSize({rect.width(), rect.height()});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
  const std::string window = "##panel-" + std::string(name);
  ImGui::Begin(window.c_str(), nullptr, kPanelFlags);
  ImGui::PopStyleVar(4);
  {
    Ui ui(state);
    ui.painter().filled_rect(rect, 0, look.fill);
    if (look.right_separator.a > 0)
      ui.painter().line({rect.max.x - 0.5f, rect.min.y}, {rect.max.x - 0.5f, rect.max.y},
                        Stroke{1, look.right_separator});
    if (decorate) decorate(ui);
    const Vec2 inner{std::max(rect.width() - look.margin.sum().x, 1.0f),
                     std::max(rect.height() - look.margin.sum().y, 1.0f)};
    set_cursor(ui, {rect.min.x + look.margin.left, rect.min.y + look.margin.top});
    ImGui::BeginDisabled(!interactive);
    fixed_cell(ui, "content", inner, content);
    ImGui::EndDisabled();
  }
  ImGui::End();
}

}  // namespace planner::workspace
