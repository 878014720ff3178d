#include "workspace/widgets/keyboard_focus.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <utility>
#include <variant>
#include <vector>

#include "workspace/native/gui_context.h"
#include "workspace/native/input_events.h"
#include "workspace/widgets/ui_state.h"

namespace planner::workspace {

namespace {

bool any_modifier(const Modifiers& m) { return m.ctrl || m.alt || m.super || m.shift; }

// The widget Tab moves on from: the text field being edited, else the toolkit's focused one
// when the pointer or the keyboard put the focus there; 0 for none.
WidgetId focus_now(const FocusOrder& order) {
  const WidgetId field = focused_text_field();
  if (field != 0) return field;
  return order.anchor != 0 && GImGui->NavId == order.anchor ? order.anchor : 0;
}

void hide_focus() {
  ImGuiContext& g = *GImGui;
  g.NavId = 0;
  g.NavDisableHighlight = true;
}

void drop_focus(FocusOrder& order) {
  order.anchor = 0;
  order.shown = false;
}

// The toolkit moves its own focus with Tab among text fields of one window; the program's
// order replaces it (a request made by a widget, SetKeyboardFocusHere, stays).
void cancel_toolkit_tabbing() {
  ImGuiContext& g = *GImGui;
  if (g.NavMoveSubmitted && (g.NavMoveFlags & ImGuiNavMoveFlags_Tabbing) != 0 &&
      (g.NavMoveFlags & ImGuiNavMoveFlags_FocusApi) == 0)
    ImGui::NavMoveRequestCancel();
}

// Moves the focus on from the widget `from`; returns the widget that takes it.
WidgetId move_focus(UiState& state, WidgetId from, bool backward) {
  FocusOrder& order = state.focus_order;
  const std::optional<FocusStop> next = order.step(from, backward);
  if (!next) return from;
  if (ImGui::GetCurrentContext()->ActiveId != 0) ImGui::ClearActiveID();
  if (next->kind == FocusKind::TextField) {
    hide_focus();
    order.anchor = next->id;
    order.shown = false;
    request_keyboard_focus(state, next->id);
  } else {
    state.focus_request = 0;
    order.moving_to = next->id;
  }
  return next->id;
}

}  // namespace

bool widget_has_keyboard_focus(const UiState& state) {
  return focused_text_field() != 0 || shows_keyboard_focus(state, state.focus_order.anchor);
}

WidgetId focused_text_field() {
  const ImGuiContext& g = *GImGui;
  return g.ActiveId != 0 && g.ActiveId == g.InputTextState.ID ? g.ActiveId : 0;
}

bool shows_keyboard_focus(const UiState& state, WidgetId id) {
  const FocusOrder& order = state.focus_order;
  if (id == 0 || order.anchor != id || !order.shown || GImGui->NavId != id) return false;
  // Tab moves it on in this frame: the widget it leaves, laid out first, shows it no more.
  if (order.moving_to != 0) return order.moving_to == id;
  const std::optional<FocusStop> stop = order.stop_of(id);
  return stop && stop->layer == order.keyboard_layer();
}

void request_keyboard_focus(UiState& state, WidgetId id) { state.focus_request = id; }

void take_focus_keys(UiState& state, InputEvents& input) {
  ImGuiContext& g = *GImGui;
  cancel_toolkit_tabbing();
  FocusOrder& order = state.focus_order;
  if (order.anchor != 0 && order.anchor != focused_text_field() && !order.stop_of(order.anchor)) {
    if (g.NavId == order.anchor) hide_focus();
    drop_focus(order);
  }
  for (int button = 0; button < IM_ARRAYSIZE(g.IO.MouseClicked); ++button)
    if (g.IO.MouseClicked[button]) order.shown = false;

  // Presses gathered first: consuming one changes the list.
  std::vector<bool> tabs = std::exchange(order.waiting_tabs, {});
  bool activate = false;
  bool activation_key = false;
  for (std::size_t at = 0; at < input.all().size(); ++at) {
    const auto* key = std::get_if<KeyEvent>(&input.all()[at]);
    if (key == nullptr || !key->pressed || input.consumed(at)) continue;
    const Modifiers& m = key->modifiers;
    if (key->key == Key::Tab && !m.ctrl && !m.alt && !m.super) {
      tabs.push_back(m.shift);
    } else if ((key->key == Key::Space || key->key == Key::Enter) && !any_modifier(m)) {
      activation_key = true;
      activate = activate || !key->repeat;
    }
  }
  while (input.consume_key(Key::Tab, Modifiers::none()) || input.consume_key(Key::Tab, Modifiers{.shift = true})) {
  }
  if (focused_text_field() != 0 && !g.IO.InputQueueCharacters.empty()) {
    // What was typed before the Tab goes into the field it was typed into first.
    order.waiting_tabs = std::move(tabs);
    tabs.clear();
  }
  WidgetId from = focus_now(order);
  for (const bool backward : tabs) from = move_focus(state, from, backward);
  if (!activation_key || focused_text_field() != 0 || !shows_keyboard_focus(state, order.anchor)) return;
  const std::optional<FocusStop> stop = order.stop_of(order.anchor);
  if (!stop || stop->kind != FocusKind::Widget) return;
  // A held key's repetitions are taken too, so that they do not reach a shortcut, but click
  // nothing: one press, one click.
  while (input.consume_key(Key::Space, Modifiers::none()) || input.consume_key(Key::Enter, Modifiers::none())) {
  }
  if (activate) order.activated = order.anchor;
}

void hold_typing_for_focus_request(const UiState& state, GuiContext& context) {
  if (state.focus_request != 0 || !state.focus_order.waiting_tabs.empty()) context.hold_typing();
}

void release_keyboard_focus() {
  ImGuiContext& g = *GImGui;
  if (g.ActiveId != 0) ImGui::ClearActiveID();
  hide_focus();
}

}  // namespace planner::workspace
