#pragma once
// A planner task card's line: the completion toggle and the task's text. The narrow
// planner's large line makes the whole text block one target that opens the editor; the
// week view's compact line makes the title a drag source onto other days, opens the editor
// on a click and the task actions on a right click.

#include <string_view>

#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"

namespace planner::workspace {

class Ui;

// How a card sets its task's title: struck through and muted once completed.
struct EntryTitle {
  std::string_view text;
  bool struck = false;
};

// A 44 × 44 toggle, then the title wrapped at 16 points and the detail line (when not
// empty) under it; a click anywhere on the block beside the toggle opens the editor.
void entry_task_line_large(WorkspaceEdits& edits, Ui& ui, const Task& task, EntryTitle title, std::string_view detail);

// A 24 × 30 toggle, then the title on one row, cut to fit, its hover text the whole title.
void entry_task_line_compact(WorkspaceEdits& edits, Ui& ui, const Task& task, EntryTitle title);

}  // namespace planner::workspace
