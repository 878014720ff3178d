#pragma once
// The details pane beside the lists: the selected task's title and completion toggle, its
// fields, tags, description and checklist, and a bar with "Edit" and the task's actions. It
// shows and does not edit in place: every value opens the task editor.

#include <memory>

#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

class Ui;

// The header with its hide button, a separator, then the selected task (first match in
// task order) or, when there is none or it is gone, "Select a task". The frame draws the
// region disabled while `interactive` is false. A gone task stays selected.
void show_details_pane(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool interactive);

// The scrolling content: title row, the six fields, tags, and the description and
// checklist after a separator when there are any. The task is a copy never changed while it
// is held: the rows of its long texts are kept by its identity.
void show_task_detail_fields(WorkspaceEdits& edits, Ui& ui, const std::shared_ptr<const Task>& shared);

// "Edit" and the "Task actions" menu, whose popup opens above the button.
void details_action_row(WorkspaceEdits& edits, Ui& ui, const Task& task);

}  // namespace planner::workspace
