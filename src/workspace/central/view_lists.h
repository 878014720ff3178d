#pragma once
// What the central view lists: built once for the visible plan, the view, the date, the
// search text and the language, and kept in the application state until one of them
// changes.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "model/task.h"
#include "model/view.h"
#include "workspace/app/workspace_app.h"
#include "workspace/board/board_lists.h"
#include "workspace/matrix/matrix_quadrants.h"
#include "workspace/planning/view_tasks.h"
#include "workspace/task_list/task_list_view.h"

namespace planner::workspace {

struct ViewLists {
  // The list views' body.
  std::optional<TaskListPlan> body;
  // The Timeline's tasks (the Planner only counts them).
  std::vector<ListedTask> tasks;
  // The Matrix tasks by quadrant.
  QuadrantTasks quadrants;
  std::optional<UpcomingAgenda> upcoming;
  std::optional<BoardLists> board;
  // The header's count.
  std::size_t count = 0;
};

// The lists of `view` (the view the frame started with) over the visible plan, from the
// application's cache when nothing they depend on changed since they were built.
std::shared_ptr<const ViewLists> current_view_lists(const WorkspaceApp& app, const View& view);

}  // namespace planner::workspace
