/*
 * Finds where a dragged card would land in its column and how far the board scrolls near an edge.
 */
#include "workspace/planning/board_geometry.h"

namespace planner::workspace {

namespace {

float edge_step(float position, float low_edge, float high_edge) {
  // The low edge is tested first and wins where the zones overlap: in a clip 40 wide, a pointer at
  // 20 gives +12.
  if (position - low_edge < kBoardEdgeZone) return kBoardScrollStep;
  if (high_edge - position < kBoardEdgeZone) return -kBoardScrollStep;
  return 0;
}

}  // namespace

std::optional<RecordId> board_drop_before(const std::vector<BoardCard>& cards, float pointer_y) {
  // Relies on the cards running top to bottom. A pointer exactly on a centre passes to the next
  // card.
  for (const BoardCard& card : cards)
    if (card.rect.center().y > pointer_y) return card.task;
  return std::nullopt;
}

std::optional<Vec2> board_edge_autoscroll(const BoardAutoscrollInput& input) {
  if (!input.card_dragged || !input.pointer || !input.clip.contains(*input.pointer)) return std::nullopt;
  const Vec2 step{edge_step(input.pointer->x, input.clip.min.x, input.clip.max.x),
                  edge_step(input.pointer->y, input.clip.min.y, input.clip.max.y)};
  if (step.x == 0 && step.y == 0) return std::nullopt;
  return step;
}

}  // namespace planner::workspace
