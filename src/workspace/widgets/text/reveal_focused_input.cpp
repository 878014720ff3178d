/*
 * Scrolls a region to its focused widget when the screen gets lower. The last height is kept in
 * the region's state storage under a key derived from ui.id(), and is replaced before any early
 * return, so one shrink is acted on in one call at most.
 */
#include "workspace/widgets/text/reveal_focused_input.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <limits>

#include "workspace/native/gui_context.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kUnmeasured = std::numeric_limits<float>::quiet_NaN();

bool inside(const ImRect& outer, const ImRect& inner) {
  return inner.Min.x >= outer.Min.x && inner.Min.y >= outer.Min.y && inner.Max.x <= outer.Max.x &&
         inner.Max.y <= outer.Max.y;
}

}  // namespace

void reveal_focused_input(Ui& ui, GuiContext& context) {
  ImGuiContext& g = *GImGui;
  ImGuiWindow* region = ImGui::GetCurrentWindow();
  const float height = ui.screen().height();
  const ImGuiID key = ImHashStr("input-viewport-height", 0, ui.id());
  const float previous = region->StateStorage.GetFloat(key, kUnmeasured);
  region->StateStorage.SetFloat(key, height);
  // The first call finds NaN and only records the height.
  if (std::isnan(previous) || !(height < previous)) return;

  ImGuiWindow* focused_window = g.NavWindow;
  // Without a live focused item this frame, the stored rectangle could be out of date.
  if (g.NavId == 0 || !g.NavIdIsAlive || focused_window == nullptr) return;
  if (focused_window->RootWindow != region->RootWindow) return;
  // The navigation rectangle is relative to its window, while ClipRect is in screen coordinates.
  const ImRect focused = ImGui::WindowRectRelToAbs(focused_window, focused_window->NavRectRel[g.NavLayer]);
  if (inside(region->ClipRect, focused)) return;
  ImGui::ScrollToRect(region, focused, ImGuiScrollFlags_KeepVisibleEdgeY | ImGuiScrollFlags_KeepVisibleEdgeX);
  // ScrollToRect sets a target that takes effect when the window next begins, hence the request
  // for another layout.
  context.request_discard("reveal focused input above the keyboard");
}

}  // namespace planner::workspace
