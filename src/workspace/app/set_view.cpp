/*
 * Changes the current view, clearing what belonged to the old one only when view_switch reports a
 * real switch.
 */
#include "workspace/app/set_view.h"

#include <utility>

#include "workspace/planning/view_switch.h"

namespace planner::workspace {

void set_view(WorkspaceApp& app, View view) {
  if (view_switch(app.model, app.view, view) != ViewSwitch::Switched) return;
  app.selected_task.reset();
  app.task_list.archived_open = false;
  app.view = std::move(view);
}

}  // namespace planner::workspace
