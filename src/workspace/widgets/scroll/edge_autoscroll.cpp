/*
 * Turns the pointer's nearness to the current region's top or bottom edge into a scroll step. The
 * step is scaled by the frame's duration, so the speed does not depend on the frame rate. The
 * arithmetic is kept apart from the function that reads the toolkit and applies the result.
 */
#include "workspace/widgets/scroll/edge_autoscroll.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "workspace/native/gui_context.h"
#include "workspace/widgets/pointer_position.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kEdgeBand = 25;
constexpr float kSpeed = 18;

}  // namespace

float edge_autoscroll_delta(const Rect& clip, std::optional<Vec2> pointer, float time_step) {
  if (!pointer || !clip.contains(*pointer)) return 0;
  const float top = std::max(0.0f, kEdgeBand - (pointer->y - clip.min.y));
  const float bottom = std::max(0.0f, kEdgeBand - (clip.max.y - pointer->y));
  // A pointer 10 below the top in a 0.1 second frame gives (25 − 10) × 0.1 × 18 = 27. In a region
  // under 50 high the bands overlap and work against each other.
  return (top - bottom) * time_step * kSpeed;
}

void drag_edge_autoscroll(Ui& /*ui*/, GuiContext& context) {
  const ImGuiIO& io = ImGui::GetIO();
  const std::optional<Vec2> pointer = pointer_position();
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const Rect clip{{window->ClipRect.Min.x, window->ClipRect.Min.y}, {window->ClipRect.Max.x, window->ClipRect.Max.y}};
  const float delta = edge_autoscroll_delta(clip, pointer, io.DeltaTime);
  if (delta == 0) return;
  // Revealing content above means a smaller scroll position, hence the subtraction.
  ImGui::SetScrollY(window, std::clamp(window->Scroll.y - delta, 0.0f, window->ScrollMax.y));
  context.request_repaint();
}

}  // namespace planner::workspace
