/*
 * Imitates a blurred shadow by stacking eight translucent rounded rectangles, largest first, so
 * that the overlap grows denser toward the middle.
 */
#include "workspace/widgets/layers/shadow.h"

namespace planner::workspace {

void paint_shadow(Painter& painter, const Rect& rect, float rounding, const Shadow& shadow) {
  constexpr int kLayers = 8;
  const Rect base{rect.min + shadow.offset, rect.max + shadow.offset};
  // The fraction is dropped: an alpha of 80 gives 10 per layer, and one below 8 gives 0, which
  // paints no visible shadow.
  const auto alpha = static_cast<std::uint8_t>(shadow.color.a / kLayers);
  for (int i = kLayers; i >= 1; --i) {
    // With a blur of 16 and no spread, the layers reach from 8 points out down to 1.
    const float grow = shadow.spread + shadow.blur / 2 * static_cast<float>(i) / kLayers;
    painter.filled_rect(base.expand(grow), rounding + grow, with_alpha(shadow.color, alpha));
  }
}

}  // namespace planner::workspace
