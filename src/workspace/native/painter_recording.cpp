/*
 * Turns each paint call into a value on the recorded list, copying points and text so that a
 * record outlives the caller's buffers.
 */
#include "workspace/native/painter_recording.h"

#include "base/check.h"

namespace planner::workspace {

void RecordingPainter::polyline(std::span<const Vec2> points, bool closed, Stroke stroke) {
  add(PaintedPolyline{{points.begin(), points.end()}, closed, stroke});
}

void RecordingPainter::circle(Vec2 center, float radius, Stroke stroke) { add(PaintedCircle{center, radius, stroke}); }

void RecordingPainter::disc(Vec2 center, float radius, Color fill) { add(PaintedDisc{center, radius, fill}); }

void RecordingPainter::rect(const Rect& rect, float rounding, Stroke stroke) {
  add(PaintedRect{rect, rounding, stroke});
}

void RecordingPainter::filled_rect(const Rect& rect, float rounding, Color fill) {
  add(PaintedFilledRect{rect, rounding, fill});
}

void RecordingPainter::filled_polygon(std::span<const Vec2> points, Color fill) {
  add(PaintedPolygon{{points.begin(), points.end()}, fill});
}

void RecordingPainter::text(Vec2 top_left, const TextRun& run, Color color) {
  add(PaintedText{top_left, run.text, run.font, run.size, color});
}

// Cut to the current clip before it goes on the stack: with 0 to 100 in force on both axes,
// pushing 50 to 150 leaves 50 to 100.
void RecordingPainter::push_clip(const Rect& rect) { clips_.push_back(rect.intersect(clips_.back())); }

void RecordingPainter::pop_clip() {
  // The bottom entry is the constructor's clip, not a pushed one, and clip() needs it to stay.
  PLANNER_CHECK(clips_.size() > 1, "pop_clip without push_clip");
  clips_.pop_back();
}

}  // namespace planner::workspace
