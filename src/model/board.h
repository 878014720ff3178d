#pragma once
// Where a task stands on the board.

#include "model/board_column.h"
#include "model/task.h"

namespace planner {

// Whether the board shows the task: open work that is not deferred, and finished work that
// went to the archive (the Done column), never a template or a trashed task.
bool is_on_board(const Task& task);

// The column the task stands in: Done when completed, else its custom column, else
// In progress or To do.
BoardColumn board_column_of(const Task& task);

}  // namespace planner
