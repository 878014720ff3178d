/*
 * Decides whether a widget's tooltip shows, finds a place for it beside the widget and draws it.
 * The two hover functions store the shortened text in the response in any case, then call
 * `show_tooltip` when their conditions hold. That function places the window by the size
 * remembered for the widget's id, and after drawing it stores the newly measured size for the next
 * time.
 */
#include "workspace/widgets/layers/tooltip.h"

#include <imgui.h>

#include <string>

#include "workspace/native/painter_imgui.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/text/text_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// A widget keeps what its tooltip shows of the text, not a copy of all of it.
std::string shown_hover_text(std::string_view text) { return text_start(text, kTooltipCodePoints, kTooltipLines); }

}  // namespace

Vec2 tooltip_position(const Rect& widget, Vec2 size, const Rect& screen) {
  const Vec2 below{widget.min.x, widget.max.y + kTooltipGap};
  // On a screen 600 high, a widget from 550 to 580 with a tooltip 30 high would need 580 + 4 + 30
  // = 614, so the tooltip goes above, with its top at 550 - 4 - 30 = 516.
  if (below.y + size.y <= screen.max.y) return below;
  const Vec2 above{widget.min.x, widget.min.y - kTooltipGap - size.y};
  if (above.y >= screen.min.y) return above;
  const Vec2 right{widget.max.x + kTooltipGap, widget.min.y};
  if (right.x + size.x <= screen.max.x) return right;
  const Vec2 left{widget.min.x - kTooltipGap - size.x, widget.min.y};
  if (left.x >= screen.min.x) return left;
  return screen.min;
}

void hover_text_tooltip(Ui& ui, Response& response, std::string_view text) {
  // Set even when nothing is shown, so the response carries the text whatever the pointer does.
  response.hover_text = shown_hover_text(text);
  if (response.hovered && response.enabled && !text.empty() && !popup_open_from(ui.state(), response.id))
    show_tooltip(ui, response, text);
}

void disabled_hover_text_tooltip(Ui& ui, Response& response, std::string_view text) {
  response.hover_text = shown_hover_text(text);
  // Requires the opposite of `enabled` from the function above, so calling both for one widget
  // draws at most one tooltip. The later call's text is the one left in `hover_text`.
  if (response.pointer_over && !response.enabled && !text.empty()) show_tooltip(ui, response, text);
}

void show_tooltip(Ui& ui, const Response& widget, std::string_view text) {
  const Palette palette = read_palette();
  const Style& style = ui.style();
  // Uses the size stored when this widget's tooltip was last drawn, so a changed text is placed by
  // its new size one frame later.
  const Vec2 position = tooltip_position(widget.rect, ui.state().tooltip_size(widget.id), ui.screen());
  ImGui::SetNextWindowPos({position.x, position.y}, ImGuiCond_Always);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {style.spacing.menu_margin, style.spacing.menu_margin});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, style.visuals.menu_radius);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, style.visuals.window_stroke.width);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, toolkit_color4(palette.surface));
  ImGui::PushStyleColor(ImGuiCol_Border, toolkit_color4(palette.border));
  ImGui::PushStyleColor(ImGuiCol_Text, toolkit_color4(palette.text));
  constexpr ImGuiWindowFlags kFlags =
      ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove |
      ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize |
      ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  // The window name is fixed, so a second tooltip in the same frame would add its text to this
  // same window.
  ImGui::Begin("##planner-tooltip", nullptr, kFlags);
  // The wrap position is measured from the window's left edge, not from the cursor, so the
  // cursor's offset is added to give the text its full width.
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + kTooltipMaxWidth);
  // A tooltip shows the start of a long text: the toolkit lays out and draws all it is given.
  const std::string shown = text_start(text, kTooltipCodePoints, kTooltipLines);
  // Drawn without formatting, so a percent sign in the text stays as it is.
  ImGui::TextUnformatted(shown.data(), shown.data() + shown.size());
  ImGui::PopTextWrapPos();
  // Measured from the content: the window's own size lags a frame behind it.
  const ImVec2 content = ImGui::GetItemRectSize();
  // Read while the pushed padding is still in force, so it must stay above the pops. Text of 100
  // by 20 with a padding of 6 gives a window of 112 by 32.
  const ImVec2 padding = ImGui::GetStyle().WindowPadding;
  const ImVec2 size{content.x + 2 * padding.x, content.y + 2 * padding.y};
  ImGui::End();
  // The counts must match the three colours and three variables pushed above.
  ImGui::PopStyleColor(3);
  ImGui::PopStyleVar(3);
  ui.state().remember_tooltip(widget.id, Rect::from_min_size(position, {size.x, size.y}));
}

}  // namespace planner::workspace
