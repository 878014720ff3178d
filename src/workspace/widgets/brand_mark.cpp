/*
 * Paints the brand mark as an accent square with three discs above a bar, placed by fractions of
 * its size so that the drawing scales.
 */
#include "workspace/widgets/brand_mark.h"

#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

Response paint_brand_mark(Ui& ui, float size) {
  const Palette palette = read_palette();
  const Response r = ui.allocate({size, size}, Sense::Hover);
  Painter& painter = ui.painter();
  painter.filled_rect(r.rect, 6, palette.accent);
  // At size 40, d is 30: the outer discs sit 9 points either side of the centre with radius 2.4,
  // and the bar is 24 wide.
  const float d = 0.75f * size;
  const Vec2 c = r.rect.center();
  painter.disc({c.x - 0.3f * d, c.y - 0.02f * d}, 0.08f * d, palette.on_accent);
  painter.disc({c.x, c.y - 0.09f * d}, 0.12f * d, palette.on_accent);
  painter.disc({c.x + 0.3f * d, c.y - 0.02f * d}, 0.08f * d, palette.on_accent);
  painter.filled_rect({{c.x - 0.4f * d, c.y + 0.17f * d}, {c.x + 0.4f * d, c.y + 0.26f * d}}, 4, palette.on_accent);
  return r;
}

}  // namespace planner::workspace
