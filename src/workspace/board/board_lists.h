#pragma once
// What the Board shows, gathered once for a plan: its columns and the cards of each, so that
// a frame only lays them out.

#include <cstddef>
#include <vector>

#include "model/plan.h"
#include "model/task.h"
#include "workspace/components/body_containers.h"
#include "workspace/planning/listed_task.h"

namespace planner::workspace {

struct BoardLists {
  std::vector<BoardColumnEntry> columns;
  // Every card, in board order, named by its place in the plan.
  std::vector<ListedTask> tasks;
  // For each column, its cards as positions in `tasks`.
  std::vector<std::vector<std::size_t>> column_tasks;
};

BoardLists board_lists(const Plan& plan);

}  // namespace planner::workspace
