#pragma once
// What the Board shows, gathered once for a plan: its columns and the cards of each, so that
// a frame only lays them out.

#include <cstddef>
#include <vector>

#include "model/plan.h"
#include "model/task.h"
#include "workspace/components/body_containers.h"

namespace planner::workspace {

struct BoardLists {
  std::vector<BoardColumnEntry> columns;
  // Every card, in board order.
  std::vector<Task> tasks;
  // For each column, its cards as positions in `tasks`.
  std::vector<std::vector<std::size_t>> column_tasks;
};

BoardLists board_lists(const Plan& plan);

}  // namespace planner::workspace
