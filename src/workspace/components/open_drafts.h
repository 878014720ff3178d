#pragma once
// The window's open drafts against the owner's plan: the task editor, the name dialog, the
// quick-add field, the planner's entries, the permanent deletion and restore confirmations
// and the work-hours form. The per-frame update tells them when the
// confirmed plan moves on and how an unanswered save ended.

#include "workspace/app/unsettled_save.h"
#include "workspace/app/workspace_app.h"

namespace planner::workspace {

// The confirmed plan moved on: a draft whose record is stored as its base version bases
// its save on the new plan; one whose record changed keeps its base, and its plan-changed
// banner shows the stored version. (The quick-add field and the planner's entries only add
// tasks: each of their saves is based on the confirmed plan of its moment.)
void follow_confirmed_plan(WorkspaceApp& app);

// Tells the drafts with an unanswered save how it ended, when `verdict` does. True when a
// draft learned that its save was stored.
bool settle_unsettled_saves(WorkspaceApp& app, const SaveVerdict& verdict);

}  // namespace planner::workspace
