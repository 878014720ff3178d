#pragma once
// The actions on one task (restore, delete for good, open it or its repeat template, start
// a focus session, archive, trash): one menu body shared by the "Task actions" buttons of the
// rows and the details pane and by the rows' context menus.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/plan.h"
#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"

namespace planner::workspace {

class Ui;

// In the order the menu lists them.
enum class TaskAction : std::uint8_t {
  Restore,
  DeletePermanently,
  Open,
  OpenRepeatTemplate,
  StartFocus,
  MoveToArchive,
  MoveToTrash,
};

// The item's text in the current language.
const char* task_action_label(TaskAction action);

// The repeat template an occurrence can open: the first task of the plan with the series
// identifier, when the task has a series date too and that task is a repeat template
// neither trashed nor archived.
const Task* open_repeat_template_target(const Plan& plan, const Task& task);

// What the menu offers for this copy of a task, in menu order. A trashed task offers Restore
// and Delete permanently only; a completed event outside the trash cannot be restored.
std::vector<TaskAction> offered_task_actions(const Plan& plan, const Task& task);

// Carries the action out on the visible plan. The three edits (Restore, Move to archive,
// Move to trash) take the undo snapshot (which dismisses this language's archive notice),
// change the plan and submit it based on the confirmed marker, even when the identifier no
// longer names a task. Delete permanently only asks: it records the base marker and the
// candidate of the confirmation dialog. Open and Open repeat template open the editor;
// Start focus session names the timer's task and shows the Focus view without starting it.
void run_task_action(WorkspaceApp& app, const Task& task, TaskAction action);

// The offered items as buttons, one per line across the menu's width; the clicked one is
// run and the menu closed.
void task_context_actions(WorkspaceEdits& edits, Ui& ui, const Task& task);

// The "Task actions" buttons' popup: at least the button's width (`captured_width`) and at
// least 220 points wide, then the actions.
void task_actions_menu_body(WorkspaceEdits& edits, Ui& ui, const Task& task, float captured_width);

// A right-click menu on a task: the actions.
void task_context_menu_body(WorkspaceEdits& edits, Ui& ui, const Task& task);

}  // namespace planner::workspace
