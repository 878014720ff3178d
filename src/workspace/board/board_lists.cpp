/*
 * Sorts a plan's board cards into its columns in a single pass: a map from kind and custom id
 * gives each card's column index.
 */
#include "workspace/board/board_lists.h"

#include <map>
#include <utility>

#include "model/board.h"
#include "workspace/planning/view_tasks.h"

namespace planner::workspace {

BoardLists board_lists(const Plan& plan) {
  const std::vector<const Task*> cards = board_view_tasks(plan);
  BoardLists lists{board_column_list(plan), listed_tasks(plan, cards), {}};
  lists.column_tasks.resize(lists.columns.size());
  std::map<std::pair<BoardColumn::Kind, RecordId>, std::size_t> position;
  for (std::size_t c = 0; c < lists.columns.size(); ++c)
    position.emplace(std::pair{lists.columns[c].column.kind, lists.columns[c].column.custom}, c);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const BoardColumn column = board_column_of(*cards[i]);
    // The index into `cards` is stored as a position in `tasks`, so both must keep the same order.
    // A card matching no listed column stays in `tasks` only.
    if (const auto found = position.find({column.kind, column.custom}); found != position.end())
      lists.column_tasks[found->second].push_back(i);
  }
  return lists;
}

}  // namespace planner::workspace
