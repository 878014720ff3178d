#pragma once
// Opening the task editor on a new task or event.

#include <optional>

#include "base/date.h"
#include "workspace/app/workspace_app.h"

namespace planner::workspace {

// Opens the editor on new_task_for_view of the current view (a new event when `event`, on
// `day` when given), replacing any open editor: no edited task, the link's confirmed
// marker as base when connected.
void open_new_task_editor(WorkspaceApp& app, bool event, std::optional<Date> day);

}  // namespace planner::workspace
