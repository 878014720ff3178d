#pragma once
// Backups: the plan the window shows written to a file the user names, and such a file read
// back and staged for the "Restore data" confirmation. Both run on the window's thread and
// never pass through the owner; only the confirmed restore is submitted like any edit.

#include <string_view>

#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"

namespace planner::workspace {

class Ui;

// Writes the visible plan (edits not yet confirmed included) to the trimmed backup path as
// a new file, never into the open profile's directory; the status text says how it went.
void save_backup(WorkspaceEdits& edits);

// Reads the trimmed backup path as a plan and stages it for the restore confirmation, based
// on the confirmed marker of now (none without a link); a failure only sets the status text.
void open_backup_copy(WorkspaceEdits& edits);

// "backup": the path field and the "Save backup" and "Open backup" buttons.
void show_backup_settings(Ui& ui, std::string_view title, WorkspaceEdits& edits);

}  // namespace planner::workspace
