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
  painter.rect(rect.expand(kGrowth + half), kRadius + half, Stroke{kWidth, accent});
}

void paint_focus_ring(Ui& ui, const Rect& rect) { paint_focus_ring(ui.painter(), rect, read_palette().accent); }

}  // namespace planner::workspace
