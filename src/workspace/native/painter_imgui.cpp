/*
 * Translates the painter's primitives into calls on one borrowed draw list. Colours are packed by
 * toolkit_color at the moment of the call, so the style alpha in force then is what counts. Point
 * lists are copied into a temporary array of the toolkit's type, which need only live until the
 * draw list has built its vertices. Clips live on the draw list's own stack, so the painter holds
 * no state besides the pointer.
 */
#include "workspace/native/painter_imgui.h"

#include <imgui.h>

#include <vector>

namespace planner::workspace {

namespace {

ImVec2 im(Vec2 p) { return {p.x, p.y}; }

std::vector<ImVec2> im_points(std::span<const Vec2> points) {
  std::vector<ImVec2> out;
  out.reserve(points.size());
  for (Vec2 p : points) out.push_back(im(p));
  return out;
}

}  // namespace

unsigned int toolkit_color(Color color) {
  // A disabled scope lowers the style's alpha: what is painted in it fades like the
  // toolkit's own widgets.
  const float fade = ImGui::GetCurrentContext() != nullptr ? ImGui::GetStyle().Alpha : 1.0f;
  // The added half rounds to the nearest step instead of down: alpha 101 at a fade of 0.5 gives
  // 50.5, and 51 is stored.
  const auto alpha = static_cast<ImU32>(static_cast<float>(color.a) * fade + 0.5f);
  return static_cast<ImU32>(color.r) << IM_COL32_R_SHIFT | static_cast<ImU32>(color.g) << IM_COL32_G_SHIFT |
         static_cast<ImU32>(color.b) << IM_COL32_B_SHIFT | alpha << IM_COL32_A_SHIFT;
}

// The style's alpha is not applied here, unlike in toolkit_color; 51 simply becomes 0.2 and 255
// becomes 1.
ImVec4 toolkit_color4(Color c) {
  return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
          static_cast<float>(c.a) / 255.0f};
}

void ImGuiPainter::polyline(std::span<const Vec2> points, bool closed, Stroke stroke) {
  const std::vector<ImVec2> p = im_points(points);
  list_->AddPolyline(p.data(), static_cast<int>(p.size()), toolkit_color(stroke.color),
                     closed ? ImDrawFlags_Closed : ImDrawFlags_None, stroke.width);
}

void ImGuiPainter::circle(Vec2 center, float radius, Stroke stroke) {
  // A segment count of 0 lets the draw list choose one from the radius.
  list_->AddCircle(im(center), radius, toolkit_color(stroke.color), 0, stroke.width);
}

void ImGuiPainter::disc(Vec2 center, float radius, Color fill) {
  list_->AddCircleFilled(im(center), radius, toolkit_color(fill), 0);
}

void ImGuiPainter::rect(const Rect& rect, float rounding, Stroke stroke) {
  list_->AddRect(im(rect.min), im(rect.max), toolkit_color(stroke.color), rounding, ImDrawFlags_None, stroke.width);
}

void ImGuiPainter::filled_rect(const Rect& rect, float rounding, Color fill) {
  list_->AddRectFilled(im(rect.min), im(rect.max), toolkit_color(fill), rounding);
}

void ImGuiPainter::filled_polygon(std::span<const Vec2> points, Color fill) {
  const std::vector<ImVec2> p = im_points(points);
  list_->AddConvexPolyFilled(p.data(), static_cast<int>(p.size()), toolkit_color(fill));
}

void ImGuiPainter::text(Vec2 top_left, const TextRun& run, Color color) {
  // A run measured without a toolkit font is drawn in the current one.
  list_->AddText(run.handle, run.font.size, im(top_left), toolkit_color(color), run.text.data(),
                 run.text.data() + run.text.size());
}

void ImGuiPainter::push_clip(const Rect& rect) { list_->PushClipRect(im(rect.min), im(rect.max), true); }

void ImGuiPainter::push_free_clip(const Rect& rect) { list_->PushClipRect(im(rect.min), im(rect.max), false); }

void ImGuiPainter::pop_clip() { list_->PopClipRect(); }

// Reads the top of the draw list's stack, so clips pushed there by the toolkit itself count too.
Rect ImGuiPainter::clip() const {
  const ImVec2 min = list_->GetClipRectMin();
  const ImVec2 max = list_->GetClipRectMax();
  return {{min.x, min.y}, {max.x, max.y}};
}

}  // namespace planner::workspace
