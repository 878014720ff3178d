#include "workspace/components/new_task_editor.h"

#include "workspace/planning/new_task_defaults.h"

namespace planner::workspace {

void open_new_task_editor(WorkspaceApp& app, bool event, std::optional<Date> day) {
  open_task_editor(app, new_task_for_view(app.view, app.today, app.calendar.day, event, day));
  // A new task has no identifier yet: the editor creates it.
  app.editing_task.reset();
}

}  // namespace planner::workspace
