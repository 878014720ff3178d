#include "workspace/widgets/keyboard_focus.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "workspace/native/gui_context.h"
#include "workspace/widgets/ui_state.h"

namespace planner::workspace {

bool widget_has_keyboard_focus() {
  const ImGuiContext& g = *GImGui;
  return focused_text_field() != 0 || (g.NavId != 0 && !g.NavDisableHighlight && g.NavIdIsAlive);
}

WidgetId focused_text_field() {
  const ImGuiContext& g = *GImGui;
  return g.ActiveId != 0 && g.ActiveId == g.InputTextState.ID ? g.ActiveId : 0;
}

void request_keyboard_focus(UiState& state, WidgetId id) { state.focus_request = id; }

void hold_typing_for_focus_request(const UiState& state, GuiContext& context) {
  if (state.focus_request != 0) context.hold_typing();
}

void release_keyboard_focus() {
  ImGuiContext& g = *GImGui;
  if (g.ActiveId != 0) ImGui::ClearActiveID();
  g.NavId = 0;
  g.NavDisableHighlight = true;
}

}  // namespace planner::workspace
