#pragma once
// The body of a habit's "Habit actions" popup: rename it, or delete it.

#include <string>

#include "model/record_id.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// At least 220 points wide (and at least `popup_width`). Each item closes the popup.
void habit_actions_menu(Ui& ui, float popup_width, WorkspaceEdits& edits, RecordId habit, const std::string& name);

}  // namespace planner::workspace
