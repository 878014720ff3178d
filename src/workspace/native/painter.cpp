/*
 * Drops calls that could leave no mark and passes the rest on unchanged. A backend reached this
 * way gets at least two points for a polyline, three for a filled polygon, and a positive radius
 * for a circle or disc.
 */
#include "workspace/native/painter.h"

namespace planner::workspace {

void Painter::line(Vec2 a, Vec2 b, Stroke stroke) {
  const Vec2 points[] = {a, b};
  polyline(points, stroke);
}

void Painter::polyline(std::span<const Vec2> points, Stroke stroke) {
  if (stroke.visible() && points.size() >= 2) backend_->polyline(points, false, stroke);
}

void Painter::closed_polygon(std::span<const Vec2> points, Stroke stroke) {
  if (stroke.visible() && points.size() >= 2) backend_->polyline(points, true, stroke);
}

void Painter::circle(Vec2 center, float radius, Stroke stroke) {
  if (stroke.visible() && radius > 0) backend_->circle(center, radius, stroke);
}

void Painter::disc(Vec2 center, float radius, Color fill) {
  if (fill.a > 0 && radius > 0) backend_->disc(center, radius, fill);
}

// Size is not tested here, unlike in filled_rect: a rectangle of zero width or height has no area
// to fill, but its outline still shows as a line.
void Painter::rect(const Rect& rect, float rounding, Stroke stroke) {
  if (stroke.visible()) backend_->rect(rect, rounding, stroke);
}

void Painter::filled_rect(const Rect& rect, float rounding, Color fill) {
  if (fill.a > 0 && rect.width() > 0 && rect.height() > 0) backend_->filled_rect(rect, rounding, fill);
}

void Painter::filled_polygon(std::span<const Vec2> points, Color fill) {
  if (fill.a > 0 && points.size() >= 3) backend_->filled_polygon(points, fill);
}

void Painter::text(Vec2 top_left, const TextRun& run, Color color) {
  if (color.a > 0 && !run.text.empty()) backend_->text(top_left, run, color);
}

}  // namespace planner::workspace
