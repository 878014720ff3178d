#pragma once
// Painting in logical points. Views and widgets paint through a Painter, which drops what
// would be invisible and hands the rest to a backend: the toolkit's draw list in the
// program, a recording in tests, so that geometry is asserted as primitives, not pixels.

#include <cstdint>
#include <span>
#include <vector>

#include "workspace/native/color.h"
#include "workspace/native/geometry.h"
#include "workspace/native/text_run.h"

namespace planner::workspace {

// A line's width and colour; the line is centred on its geometry.
struct Stroke {
  float width = 0;
  Color color = kTransparent;

  bool visible() const { return width > 0 && color.a > 0; }
  bool operator==(const Stroke&) const = default;
};

class PainterBackend {
 public:
  virtual ~PainterBackend() = default;
  virtual void polyline(std::span<const Vec2> points, bool closed, Stroke stroke) = 0;
  virtual void circle(Vec2 center, float radius, Stroke stroke) = 0;
  virtual void disc(Vec2 center, float radius, Color fill) = 0;
  virtual void rect(const Rect& rect, float rounding, Stroke stroke) = 0;
  virtual void filled_rect(const Rect& rect, float rounding, Color fill) = 0;
  // A convex polygon.
  virtual void filled_polygon(std::span<const Vec2> points, Color fill) = 0;
  virtual void text(Vec2 top_left, const TextRun& run, Color color) = 0;
  // The new clip is the given rectangle within the current one.
  virtual void push_clip(const Rect& rect) = 0;
  // The new clip is the given rectangle itself, whatever the current one: for what a frame
  // paints past its region's own clip (a popup's stroke and shadow).
  virtual void push_free_clip(const Rect& rect) = 0;
  virtual void pop_clip() = 0;
  virtual Rect clip() const = 0;
};

class Painter {
 public:
  explicit Painter(PainterBackend& backend) : backend_(&backend) {}

  void line(Vec2 a, Vec2 b, Stroke stroke);
  void polyline(std::span<const Vec2> points, Stroke stroke);
  void closed_polygon(std::span<const Vec2> points, Stroke stroke);
  void circle(Vec2 center, float radius, Stroke stroke);
  void disc(Vec2 center, float radius, Color fill);
  void rect(const Rect& rect, float rounding, Stroke stroke);
  void filled_rect(const Rect& rect, float rounding, Color fill);
  void filled_polygon(std::span<const Vec2> points, Color fill);
  // The run with its top-left corner at the point; an empty run draws nothing.
  void text(Vec2 top_left, const TextRun& run, Color color);

  void push_clip(const Rect& rect) { backend_->push_clip(rect); }
  void push_free_clip(const Rect& rect) { backend_->push_free_clip(rect); }
  void pop_clip() { backend_->pop_clip(); }
  Rect clip() const { return backend_->clip(); }

 private:
  PainterBackend* backend_;
};

// Keeps a clip rectangle for the life of a scope.
class ClipScope {
 public:
  ClipScope(Painter& painter, const Rect& rect) : painter_(painter) { painter_.push_clip(rect); }
  ~ClipScope() { painter_.pop_clip(); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  Painter& painter_;
};

}  // namespace planner::workspace
