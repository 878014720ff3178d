/*
 * Shows a modal as two ImGui windows, a backdrop over the whole display and a frame window in
 * front of it, and reports what happened to them in one frame. The modal stack, the open popups
 * and Escape are read first, then the backdrop is drawn, then the frame with the caller's content.
 * Both windows are raised to the front in that order on every call, which is what stacks later
 * modals above earlier ones. Nothing here closes the modal; the response only carries the signals
 * for that decision.
 */
#include "workspace/widgets/layers/modal_layer.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>

#include "workspace/native/gui_context.h"
#include "workspace/widgets/fixed_cell.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// NoBringToFrontOnFocus keeps a click on the backdrop from raising it over its own frame window.
constexpr ImGuiWindowFlags kBackdropFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse;

constexpr ImGuiWindowFlags kFrameFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                                         ImGuiWindowFlags_NoScrollWithMouse;

struct WindowName {
  char text[40];
};

// The identifier keeps the windows of different modals apart and the same from frame to frame:
// 0x6d656e75 gives "##modal-backdrop-6D656E75", 25 characters of the 40. Returned by value, the
// buffer lasts until the Begin call that uses it has finished.
WindowName window_name(const char* what, WidgetId id) {
  WindowName name{};
  std::snprintf(name.text, sizeof name.text, "##modal-%s-%08X", what, id);
  return name;
}

// Two sources count: the popup recorded in the state and any popup ImGui itself has open, at
// whatever level.
bool any_popup_open(const UiState& state) {
  return state.open_popup != 0 || ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
}

Response show_backdrop(UiState& state, const ModalSettings& settings) {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(display);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::Begin(window_name("backdrop", settings.id).text, nullptr, kBackdropFlags);
  // Begin has already taken these values for its window, so popping here keeps them from reaching
  // windows opened later.
  ImGui::PopStyleVar(3);
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  Response sensor;
  {
    // The inner block ends the Ui before ImGui::End closes the window it draws in.
    Ui ui(state);
    const Rect screen = ui.screen();
    ui.painter().filled_rect(screen, 0, settings.backdrop);
    sensor = ui.interact(screen, Ui::derived_id(settings.id, "backdrop"), Sense::PointerClick);
  }
  ImGui::End();
  return sensor;
}

Response show_frame(UiState& state, const ModalSettings& settings, const std::function<void(Ui&)>& content) {
  const ModalFrame frame = settings.frame.value_or(popup_frame(state.styles.current()));
  ImGuiWindowFlags flags = kFrameFlags;
  if (settings.area) {
    ImGui::SetNextWindowPos({settings.area->min.x, settings.area->min.y});
    ImGui::SetNextWindowSize({settings.area->width(), settings.area->height()});
  } else {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The pivot of one half puts the window's centre, not its corner, at the middle of the
    // display, so it stays centred as the content changes size.
    ImGui::SetNextWindowPos({display.x / 2, display.y / 2}, ImGuiCond_Always, {0.5f, 0.5f});
    flags |= ImGuiWindowFlags_AlwaysAutoResize;
  }
  // The outer margin becomes the window's padding; the inner one is applied by the drawn frame
  // below.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {frame.outer_margin, frame.outer_margin});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  // Lets a small dialog shrink to its content instead of stopping at the style's minimum window
  // size.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
  ImGui::Begin(window_name("frame", settings.id).text, nullptr, flags);
  ImGui::PopStyleVar(3);
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  Response area;
  {
    Ui ui(state);
    const FrameStyle style{frame.fill, frame.stroke, frame.radius, Margin::same(frame.inner_margin), frame.shadow};
    // The modal holds the keyboard: Tab goes round its own widgets.
    state.focus_order.enter_layer(settings.id);
    const Rect rect = framed(ui, style, [&](Ui& inner) {
      if (settings.content_size)
        fixed_cell(inner, "modal-content", *settings.content_size, content);
      else
        content(inner);
    });
    // Must pair with enter_layer above, once the content has run, so that only the modal's widgets
    // belong to its layer.
    state.focus_order.leave_layer();
    // After the content, so that its own widgets take the pointer first.
    area = ui.interact(rect, Ui::derived_id(settings.id, "area"), Sense::PointerClick);
  }
  ImGui::End();
  return area;
}

}  // namespace

ModalFrame popup_frame(const Style& style) {
  const Visuals& v = style.visuals;
  return ModalFrame{v.window_fill, v.window_stroke, v.popup_shadow, style.spacing.menu_margin, v.menu_radius, 0};
}

ModalResponse show_modal_frame(GuiContext& context, UiState& state, const ModalSettings& settings,
                               const std::function<void(Ui&)>& content) {
  ModalResponse result;
  result.topmost = state.modals.enter(settings.id, ImGui::GetFrameCount());
  // Read before the content runs: a popup the content closes on this Escape still counts as open,
  // so the same key press does not also close a modal that waits for popups.
  result.any_popup_open = any_popup_open(state);
  result.escape_pressed = context.input().key_pressed(Key::Escape, Modifiers::none());
  result.backdrop = show_backdrop(state, settings);
  result.area = show_frame(state, settings, content);
  return result;
}

}  // namespace planner::workspace
