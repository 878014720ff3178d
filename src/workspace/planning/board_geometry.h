#pragma once
// The board's cards as drawn rectangles, the drop position among them, and the scrolling
// of the board while a card is dragged near its edges.

#include <optional>
#include <utility>
#include <vector>

#include "model/record_id.h"
#include "model/task.h"
#include "workspace/native/geometry.h"
#include "workspace/planning/listed_task.h"

namespace planner::workspace {

inline constexpr float kBoardEdgeZone = 32;
inline constexpr float kBoardScrollStep = 12;

struct BoardCard {
  RecordId task = 0;
  Rect rect;

  bool operator==(const BoardCard&) const = default;
};

// Draws the column's cards top to bottom with `draw_card` (a listed task in, the drawn
// card's rectangle out) and records where each one landed.
template <typename DrawCard>
std::vector<BoardCard> collect_board_cards(const std::vector<ListedTask>& column_tasks, DrawCard&& draw_card) {
  std::vector<BoardCard> cards;
  cards.reserve(column_tasks.size());
  for (const ListedTask& task : column_tasks) cards.push_back({task.id, draw_card(task)});
  return cards;
}

// The card a dragged card is dropped before: the first whose vertical centre lies below the
// pointer. Absent means the end of the column.
std::optional<RecordId> board_drop_before(const std::vector<BoardCard>& cards, float pointer_y);

// What the board's edge scrolling looks at in one frame.
struct BoardAutoscrollInput {
  bool card_dragged = false;
  std::optional<Vec2> pointer;
  Rect clip;
};

// The scroll step for this frame while a card is dragged with the pointer inside the clip
// rectangle (edges included): +12 px toward the left or top edge when the pointer is less
// than 32 px from it, else -12 px toward the right or bottom edge. Absent when nothing
// scrolls; otherwise the caller scrolls at once and asks for a repaint.
std::optional<Vec2> board_edge_autoscroll(const BoardAutoscrollInput& input);

}  // namespace planner::workspace
