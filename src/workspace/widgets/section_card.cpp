/*
 * Builds a card frame from the given palette; fields not set here keep FrameStyle's defaults.
 */
#include "workspace/widgets/section_card.h"

namespace planner::workspace {

FrameStyle section_card_frame(const Palette& palette) {
  FrameStyle card;
  card.fill = palette.surface;
  card.stroke = Stroke{1, palette.border};
  card.radius = 10;
  card.inner = Margin::same(14);
  return card;
}

}  // namespace planner::workspace
