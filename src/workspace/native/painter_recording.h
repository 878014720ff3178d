/*
 * Each paint call becomes one plain value, stored with the clip in force when it was made. The
 * values sit in one list in painting order, so a test can read the whole sequence with painted()
 * or pick out one kind with all(). Clips are kept as a stack beside the list and affect only what
 * is noted with later shapes.
 */
#pragma once
// A painter backend that keeps what it is asked to paint, for tests.

#include <string>
#include <variant>
#include <vector>

#include "workspace/native/painter.h"

namespace planner::workspace {

struct PaintedPolyline {
  std::vector<Vec2> points;
  bool closed = false;
  Stroke stroke;
};
struct PaintedCircle {
  Vec2 center;
  float radius = 0;
  Stroke stroke;
};
struct PaintedDisc {
  Vec2 center;
  float radius = 0;
  Color fill;
};
struct PaintedRect {
  Rect rect;
  float rounding = 0;
  Stroke stroke;
};
struct PaintedFilledRect {
  Rect rect;
  float rounding = 0;
  Color fill;
};
struct PaintedPolygon {
  std::vector<Vec2> points;
  Color fill;
};
// Holds the font choice and measured size but not the toolkit's font handle.
struct PaintedText {
  Vec2 top_left;
  std::string text;
  FontChoice font;
  Vec2 size;
  Color color;
};

using PaintedShape = std::variant<PaintedPolyline, PaintedCircle, PaintedDisc, PaintedRect, PaintedFilledRect,
                                  PaintedPolygon, PaintedText>;

// The shape is kept whole, not cut to the clip, so one lying entirely outside it is still
// recorded.
struct Painted {
  PaintedShape shape;
  Rect clip;
};

class RecordingPainter final : public PainterBackend {
 public:
  // The clip before any push_clip.
  explicit RecordingPainter(Rect clip = {{-1e6f, -1e6f}, {1e6f, 1e6f}}) : clips_{clip} {}

  void polyline(std::span<const Vec2> points, bool closed, Stroke stroke) override;
  void circle(Vec2 center, float radius, Stroke stroke) override;
  void disc(Vec2 center, float radius, Color fill) override;
  void rect(const Rect& rect, float rounding, Stroke stroke) override;
  void filled_rect(const Rect& rect, float rounding, Color fill) override;
  void filled_polygon(std::span<const Vec2> points, Color fill) override;
  void text(Vec2 top_left, const TextRun& run, Color color) override;
  void push_clip(const Rect& rect) override;
  void push_free_clip(const Rect& rect) override { clips_.push_back(rect); }
  void pop_clip() override;
  Rect clip() const override { return clips_.back(); }

  const std::vector<Painted>& painted() const { return painted_; }
  // The shapes of one kind, in painting order.
  template <typename Shape>
  std::vector<Shape> all() const {
    // The shapes are copied without their clips, and the copies stay valid after clear() or
    // further painting.
    std::vector<Shape> out;
    for (const Painted& p : painted_)
      if (const auto* s = std::get_if<Shape>(&p.shape)) out.push_back(*s);
    return out;
  }
  // Leaves the clip stack alone, so a clip pushed earlier still applies and still needs its pop.
  void clear() { painted_.clear(); }

 private:
  void add(PaintedShape shape) { painted_.push_back({std::move(shape), clip()}); }

  std::vector<Painted> painted_;
  // Starts with the constructor's clip; the last entry is the one in force.
  std::vector<Rect> clips_;
};

}  // namespace planner::workspace
