/*
 * Derives the new task from the current view, today and the calendar's day, and opens it as a
 * draft on the confirmed marker.
 */
#include "workspace/components/new_task_editor.h"

#include "workspace/planning/new_task_defaults.h"

namespace planner::workspace {

void open_new_task_editor(WorkspaceApp& app, bool event, std::optional<Date> day) {
  open_new_task_draft(app, new_task_for_view(app.view, app.today, app.calendar.day, event, day), confirmed_marker(app));
}

}  // namespace planner::workspace
