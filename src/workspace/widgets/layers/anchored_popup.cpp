#include "workspace/widgets/layers/anchored_popup.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/layers/popup_placement.h"
#include "workspace/widgets/layers/shadow.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kDotRadius = 2.5f;
constexpr float kDotInset = 5;

// The room a popup may take: the display less the toolkit's safe-area padding, inside which
// the toolkit keeps a window that sizes itself to its content.
Rect popup_room(const Ui& ui) {
  const ImVec2 padding = ImGui::GetStyle().DisplaySafeAreaPadding;
  const Rect screen = ui.screen();
  return {{screen.min.x + padding.x, screen.min.y + padding.y}, {screen.max.x - padding.x, screen.max.y - padding.y}};
}

// What the popup's content asked for in this frame, frame margins included: the size the
// toolkit gives the popup in the next frame.
Vec2 asked_size(const ImGuiWindow& window) {
  const ImVec2 end = ImMax(window.DC.CursorMaxPos, window.DC.IdealMaxPos);
  return {std::floor(end.x - window.DC.CursorStartPos.x) + 2 * window.WindowPadding.x,
          std::floor(end.y - window.DC.CursorStartPos.y) + 2 * window.WindowPadding.y};
}

// Shows the popup window beside the anchor, inside the window; returns its rectangle.
Rect show_popup(Ui& ui, WidgetId id, const Rect& anchor, PopupSide side, float inner_width, const PopupBody& body) {
  const Palette palette = read_palette();
  const Style& style = ui.style();
  UiState& state = ui.state();
  const float margin = popup_margin(style);
  // Placed by the size its content asked for when last drawn; never drawn, by its frame alone.
  const Vec2 frame{inner_width + 2 * margin, 2 * margin};
  const Vec2 size = state.popup_size(id).value_or(frame);
  const PopupPlacement placed = place_popup(anchor, size, popup_room(ui), side, ImGui::GetStyle().ScrollbarSize);
  char name[32];
  std::snprintf(name, sizeof name, "##popup%08X", id);
  ImGui::SetNextWindowPos({placed.rect.min.x, placed.rect.min.y}, ImGuiCond_Always);
  // Cut to its room: what does not fit scrolls.
  ImGui::SetNextWindowSizeConstraints({0, 0}, {placed.rect.width(), placed.rect.height()});
  // A popup is a layer of its own: it is not faded with the widget that opened it (a row's
  // resting actions button), only with a disabled region.
  ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ui.enabled() ? 1.0f : ImGui::GetStyle().DisabledAlpha);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {margin, margin});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                      ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                      ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse |
                                      ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoFocusOnAppearing;
  ImGui::Begin(name, nullptr, kFlags);
  ImGui::PopStyleVar(3);
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  ImGui::BringWindowToDisplayFront(window);
  const Rect rect = Rect::from_min_size({window->Pos.x, window->Pos.y}, {window->Size.x, window->Size.y});
  {
    Ui inner(state);
    // The frame's side strokes and its shadow reach past the popup window's own clip (which
    // leaves out half its side margins), not past the program's window.
    Painter& painter = inner.painter();
    painter.push_free_clip(ui.screen());
    paint_popup_frame(painter, rect, style, palette);
    painter.pop_clip();
    inner.set_min_width(inner_width);
    // The open popup holds the keyboard: Tab goes round its own widgets.
    state.focus_order.enter_layer(id);
    body(inner);
    state.focus_order.leave_layer();
  }
  const Vec2 asked = asked_size(*window);
  ImGui::End();
  ImGui::PopStyleVar();
  state.remember_popup(id, rect, asked);
  return rect;
}

}  // namespace

float popup_margin(const Style& style) { return style.spacing.menu_margin + style.visuals.window_stroke.width; }

void paint_popup_frame(Painter& painter, const Rect& rect, const Style& style, const Palette& palette) {
  paint_shadow(painter, rect, style.visuals.menu_radius, style.visuals.popup_shadow);
  painter.filled_rect(rect, style.visuals.menu_radius, palette.surface);
  painter.rect(rect.shrink(style.visuals.window_stroke.width / 2), style.visuals.menu_radius,
               style.visuals.window_stroke);
}

WidgetId popup_id(WidgetId button) { return Ui::derived_id(button, "popup"); }

WidgetId context_menu_id(WidgetId widget) { return Ui::derived_id(widget, "context"); }

bool popup_open_from(const UiState& state, WidgetId widget) {
  return state.open_popup != 0 && (state.open_popup == popup_id(widget) || state.open_popup == context_menu_id(widget));
}

float popup_inner_width(float button_width, const Style& style) {
  const float frame = 2 * popup_margin(style);
  return std::max(button_width - frame, 0.0f);
}

void paint_attention_dot(Ui& ui, const Rect& button) {
  ui.painter().disc({button.max.x - kDotInset, button.min.y + kDotInset}, kDotRadius, read_palette().warning);
}

void anchored_popup(Ui& ui, const Response& button, bool dot, bool above, const PopupBody& body) {
  if (dot) paint_attention_dot(ui, button.rect);
  UiState& state = ui.state();
  const WidgetId id = popup_id(button.id);
  if (button.clicked) state.open_popup = state.open_popup == id ? 0 : id;
  if (state.open_popup != id) return;

  // Every anchored popup is at least kPopupMinWidth wide inside its frame, whatever its body
  // asks for, and is placed at that width from its first frame.
  const float inner_width = std::max(popup_inner_width(button.rect.width(), ui.style()), kPopupMinWidth);
  const Rect rect = show_popup(ui, id, button.rect, above ? PopupSide::Above : PopupSide::Below, inner_width, body);

  if (state.open_popup != id) return;  // the body closed it
  if (ui.escape_pressed() || ui.clicked_outside({button.rect, rect})) state.open_popup = 0;
}

void context_menu(Ui& ui, const Response& widget, const PopupBody& body) {
  UiState& state = ui.state();
  const WidgetId id = context_menu_id(widget.id);
  if (widget.secondary_clicked) {
    state.open_popup = id;
    state.open_popup_anchor = ui.pointer();
  }
  if (state.open_popup != id) return;

  const Vec2 at = state.open_popup_anchor;
  const Rect rect = show_popup(ui, id, {at, at}, PopupSide::Below, 0, body);
  if (state.open_popup != id) return;  // the body closed it
  if (ui.escape_pressed() || ui.clicked_outside({rect})) state.open_popup = 0;
}

Response icon_menu_button(Ui& ui, Icon icon, std::string_view tooltip, bool dot, bool above, const PopupBody& body) {
  Response response = icon_button(ui, icon, tooltip, false, kIconButtonSize);
  anchored_popup(ui, response, dot, above, body);
  return response;
}

void close_menu_and_popup(Ui& ui) {
  ui.state().open_popup = 0;
  if (ImGui::GetCurrentWindow()->Flags & ImGuiWindowFlags_Popup) ImGui::CloseCurrentPopup();
}

}  // namespace planner::workspace
