#include "workspace/widgets/focus_ring.h"

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kGrowth = 1;
constexpr float kWidth = 1.5f;
constexpr float kRadius = 6;

}  // namespace

void paint_focus_ring(Painter& painter, const Rect& rect, Color accent) {
  // Strokes are centred on their path: half the width further out keeps it outside.
  const float half = kWidth / 2;
  const Rect ring = rect.expand(kGrowth + half);
  // A widget as wide as its region (a sidebar row) would lose the ring's sides to the region's
  // clip: the ring may reach past it by its own extent, as long as the widget shows at all.
  const Rect clip = painter.clip();
  const Rect seen = rect.intersect(clip);
  const bool shown = seen.width() > 0 && seen.height() > 0;
  if (shown) painter.push_free_clip(clip.expand(kGrowth + kWidth));
  painter.rect(ring, kRadius + half, Stroke{kWidth, accent});
  if (shown) painter.pop_clip();
}

void paint_focus_ring(Ui& ui, const Rect& rect) { paint_focus_ring(ui.painter(), rect, read_palette().accent); }

}  // namespace planner::workspace
