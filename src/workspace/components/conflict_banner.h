#pragma once
// The banner above the other views while an archived pair awaits the user's choice.

#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// "The local and server plans differ." and "Open sync settings", which opens the Settings
// view with its Sync section unfolded. The central view draws it only while the last status
// read has an active conflict, and not on Settings itself.
void show_conflict_banner(WorkspaceEdits& edits, Ui& ui);

// The banner's row: nothing in the Settings view, without a confirmed snapshot or while the
// synchronisation status reports no conflict.
void conflict_banner_row(WorkspaceEdits& edits, Ui& ui);

}  // namespace planner::workspace
