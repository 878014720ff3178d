#pragma once
// The painter backend over one of the toolkit's draw lists.

#include "workspace/native/painter.h"

struct ImDrawList;
struct ImVec4;

namespace planner::workspace {

// The toolkit's packed colour (not premultiplied).
unsigned int toolkit_color(Color color);
// The toolkit's floating-point colour.
ImVec4 toolkit_color4(Color color);

class ImGuiPainter final : public PainterBackend {
 public:
  explicit ImGuiPainter(ImDrawList* list) : list_(list) {}

  void polyline(std::span<const Vec2> points, bool closed, Stroke stroke) override;
  void circle(Vec2 center, float radius, Stroke stroke) override;
  void disc(Vec2 center, float radius, Color fill) override;
  void rect(const Rect& rect, float rounding, Stroke stroke) override;
  void filled_rect(const Rect& rect, float rounding, Color fill) override;
  void filled_polygon(std::span<const Vec2> points, Color fill) override;
  void text(Vec2 top_left, const TextRun& run, Color color) override;
  void push_clip(const Rect& rect) override;
  void push_free_clip(const Rect& rect) override;
  void pop_clip() override;
  Rect clip() const override;

 private:
  ImDrawList* list_;
};

}  // namespace planner::workspace
