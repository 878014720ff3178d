/*
 * Searches a recorded frame for a disc whose fill and centre match the dot expected on the button.
 */
#include "workspace/widgets/testing/attention_dot.h"

#include <cmath>

#include "workspace/theme/shared_palette.h"

namespace planner::workspace::testing {

bool painted_attention_dot(const RecordingPainter& painted, const Rect& button) {
  const Color warning = read_palette().warning;
  // A button from (10, 10) to (110, 40) gives (105, 15).
  const Vec2 corner{button.max.x - 5, button.min.y + 5};
  // The disc's radius is not compared.
  for (const PaintedDisc& disc : painted.all<PaintedDisc>())
    if (disc.fill == warning && std::abs(disc.center.x - corner.x) < 0.5f && std::abs(disc.center.y - corner.y) < 0.5f)
      return true;
  return false;
}

}  // namespace planner::workspace::testing
