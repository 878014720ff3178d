#pragma once
// Which folding sections of the task lists are open.

namespace planner::workspace {

struct TaskListState {
  // The Overdue section of the Today list.
  bool overdue_open = false;
  // A project view's "Archived tasks" section; closed again by every view change.
  bool archived_open = false;
};

}  // namespace planner::workspace
