/*
 * Draws a region of the main window as an undecorated ImGui window. show_panel rounds the
 * rectangle, opens the window, then paints fill, separators and the caller's decoration before
 * laying out the content, so later steps cover earlier ones. paint_window_background uses ImGui's
 * background draw list, which lies below its windows. Both need a started ImGui frame.
 */
#include "workspace/frame/panel.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "workspace/native/painter_imgui.h"
#include "workspace/widgets/fixed_cell.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                                         ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse |
                                         ImGuiWindowFlags_NoFocusOnAppearing;

}  // namespace

Rect pixel_edges(const Rect& rect) {
  return {{std::round(rect.min.x), std::round(rect.min.y)}, {std::round(rect.max.x), std::round(rect.max.y)}};
}

void paint_window_background(Color fill) {
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, size, toolkit_color(fill));
}

void show_panel(UiState& state, std::string_view name, const Rect& rect, const PanelLook& look, bool interactive,
                const std::function<void(Ui&)>& content, const std::function<void(Ui&)>& decorate) {
  // The toolkit places windows on whole pixels: panels meet on rounded edges, so that no
  // column between two of them stays unpainted or is painted twice.
  const Rect outer = pixel_edges(rect);
  ImGui::SetNextWindowPos({outer.min.x, outer.min.y});
  ImGui::SetNextWindowSize({outer.width(), outer.height()});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  // ImGui's default minimum window size would enlarge a panel narrower or lower than that minimum,
  // so it is reduced to one point.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
  const std::string window = "##panel-" + std::string(name);
  ImGui::Begin(window.c_str(), nullptr, kPanelFlags);
  // Begin has already read the four values; popping them here keeps them from child windows and
  // popups the content opens.
  ImGui::PopStyleVar(4);
  {
    Ui ui(state);
    ui.painter().filled_rect(outer, 0, look.fill);
    // The line's centre lies half a point inside the edge: with the edge at 240 it covers 239 to
    // 240, within the panel.
    if (look.right_separator.a > 0)
      ui.painter().line({outer.max.x - 0.5f, outer.min.y}, {outer.max.x - 0.5f, outer.max.y},
                        Stroke{1, look.right_separator});
    if (look.top_separator.a > 0)
      ui.painter().line({outer.min.x, outer.min.y + 0.5f}, {outer.max.x, outer.min.y + 0.5f},
                        Stroke{1, look.top_separator});
    if (decorate) decorate(ui);
    // Sizes come from the unrounded rectangle, so rounding the edges does not change the layout
    // width. Margins larger than the panel still leave a cell of one point.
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
