/*
 * Draws popups and context menus as ImGui windows, with the open one named by a single id in
 * UiState, where 0 means none. Opening one therefore closes any other. Each call first updates
 * that id from the frame's click, draws the window if the id is its own, and then closes it on
 * Escape or a press outside. The calls have to be repeated every frame, since a popup is drawn
 * only while its owner asks for it.
 */
#include "workspace/widgets/anchored_popup.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/shadow.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kDotRadius = 2.5f;
constexpr float kDotInset = 5;

// Shows the popup window at the anchor; returns its rectangle.
Rect show_popup(Ui& ui, WidgetId id, Vec2 anchor, bool above, float inner_width, const PopupBody& body) {
  const Palette palette = read_palette();
  const Style& style = ui.style();
  const float margin = popup_margin(style);
  char name[32];
  // The text after ## is not shown but names the window, so the same id finds the same window in
  // each frame.
  std::snprintf(name, sizeof name, "##popup%08X", id);
  // The pivot's y of 1 puts the window's bottom edge on the anchor, so it grows upward; 0 puts its
  // top edge there.
  ImGui::SetNextWindowPos({anchor.x, anchor.y}, ImGuiCond_Always, {0, above ? 1.0f : 0.0f});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {margin, margin});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                      ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                      ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse |
                                      ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoFocusOnAppearing;
  ImGui::Begin(name, nullptr, kFlags);
  // Begin has already taken the three values, so they are popped before the body runs and do not
  // leak into windows it opens.
  ImGui::PopStyleVar(3);
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  const ImVec2 pos = ImGui::GetWindowPos();
  // An auto-resized window takes its size from content measured earlier, so the frame can trail a
  // change in the body by a frame.
  const ImVec2 size = ImGui::GetWindowSize();
  const Rect rect = Rect::from_min_size({pos.x, pos.y}, {size.x, size.y});
  {
    Ui inner(ui.state());
    // The frame and its shadow reach outside the window's own clip.
    Painter& painter = inner.painter();
    painter.push_clip(ui.screen());
    // Painted before the body so that the fill lies beneath the widgets.
    paint_popup_frame(painter, rect, style, palette);
    painter.pop_clip();
    inner.set_min_width(inner_width);
    body(inner);
  }
  ImGui::End();
  return rect;
}

}  // namespace

float popup_margin(const Style& style) { return style.spacing.menu_margin + style.visuals.window_stroke.width; }

void paint_popup_frame(Painter& painter, const Rect& rect, const Style& style, const Palette& palette) {
  paint_shadow(painter, rect, style.visuals.menu_radius, style.visuals.popup_shadow);
  painter.filled_rect(rect, style.visuals.menu_radius, palette.surface);
  // A stroke is centred on its outline, so shrinking by half its width keeps it inside the
  // rectangle: a width of 2 moves it in by 1.
  painter.rect(rect.shrink(style.visuals.window_stroke.width / 2), style.visuals.menu_radius,
               style.visuals.window_stroke);
}

WidgetId popup_id(WidgetId button) { return Ui::derived_id(button, "popup"); }

// With a margin of 7 on each side, a button 120 wide leaves 106 inside, which makes the popup as
// wide as its button. A button narrower than the margins gives 0.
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
  // A click on the button of the open popup closes it; a click on another button switches the id
  // to that one's popup.
  if (button.clicked) state.open_popup = state.open_popup == id ? 0 : id;
  if (state.open_popup != id) return;

  const Vec2 anchor = above ? button.rect.min : Vec2{button.rect.min.x, button.rect.max.y};
  const float inner_width = popup_inner_width(button.rect.width(), ui.style());
  const Rect rect = show_popup(ui, id, anchor, above, inner_width, body);
  state.remember_popup(id, rect);

  if (state.open_popup != id) return;  // the body closed it
  const Vec2 pointer = ui.pointer();
  // A press on the button is left to the toggle above; closing here as well could let the same
  // click open the popup again.
  const bool pressed_outside = ui.primary_pressed() && !button.rect.contains(pointer) && !rect.contains(pointer);
  if (ui.escape_pressed() || pressed_outside) state.open_popup = 0;
}

void context_menu(Ui& ui, const Response& widget, const PopupBody& body) {
  UiState& state = ui.state();
  const WidgetId id = Ui::derived_id(widget.id, "context");
  // The pointer's place is stored at the click, because the menu has to stay there while the
  // pointer moves on. Another secondary click moves the menu instead of closing it.
  if (widget.secondary_clicked) {
    state.open_popup = id;
    state.open_popup_anchor = ui.pointer();
  }
  if (state.open_popup != id) return;

  // An inner width of 0 sets no minimum, so the menu is as wide as its body needs.
  const Rect rect = show_popup(ui, id, state.open_popup_anchor, false, 0, body);
  state.remember_popup(id, rect);
  if (state.open_popup != id) return;  // the body closed it
  const bool pressed_outside = ui.primary_pressed() && !rect.contains(ui.pointer());
  if (ui.escape_pressed() || pressed_outside) state.open_popup = 0;
}

Response icon_menu_button(Ui& ui, Icon icon, std::string_view tooltip, bool dot, bool above, const PopupBody& body) {
  Response response = icon_button(ui, icon, tooltip, false, kIconButtonSize);
  anchored_popup(ui, response, dot, above, body);
  return response;
}

// Covers both kinds of popup: clearing the id closes those drawn here, whose windows lack the
// Popup flag, and the flag check limits the ImGui call to its own popups.
void close_menu_and_popup(Ui& ui) {
  ui.state().open_popup = 0;
  if (ImGui::GetCurrentWindow()->Flags & ImGuiWindowFlags_Popup) ImGui::CloseCurrentPopup();
}

}  // namespace planner::workspace
