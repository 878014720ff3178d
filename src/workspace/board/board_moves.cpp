/*
 * Decides which cards a column holds and accepts, and turns board actions into plan edits. Moves
 * and column removals run inside apply_edit, whose callback reports the outcome as an EditResult;
 * a new task only opens a draft in the editor.
 */
#include "workspace/board/board_moves.h"

#include "model/board.h"
#include "workspace/components/plan_edit.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/new_task_defaults.h"

namespace planner::workspace {

std::vector<const Task*> board_column_tasks(const std::vector<const Task*>& tasks, BoardColumn column) {
  std::vector<const Task*> found;
  for (const Task* task : tasks)
    if (board_column_of(*task) == column) found.push_back(task);
  return found;
}

bool board_accepts(const Task& task, BoardColumn column) {
  // For an event both sides must agree: a completed one fits only Done (true == true), an open one
  // any column but Done (false == false). Other tasks pass at once.
  return !task.event || (column.kind == BoardColumn::Kind::Done) == task.completed;
}

std::vector<BoardColumnEntry> move_to_columns(const std::vector<BoardColumnEntry>& columns, BoardColumn own,
                                              const Task& task) {
  std::vector<BoardColumnEntry> offered;
  for (const BoardColumnEntry& entry : columns)
    if (entry.column != own && board_accepts(task, entry.column)) offered.push_back(entry);
  return offered;
}

void apply_board_move(WorkspaceEdits& edits, RecordId task, BoardColumn column, std::optional<RecordId> before) {
  (void)edits.apply_edit([&](PlanEdit& edit) {
    // Most drops land where the task already is: those copy nothing.
    if (!edit.plan().board_move_changes(task, column, before)) return EditResult::Unchanged;
    // write() is called only after the check on the read-only plan, so a drop in place never asks
    // for a writable one.
    switch (edit.write().move_on_board(task, column, before, edit.today())) {
      case BoardMoveResult::Unchanged:
        return EditResult::Unchanged;
      case BoardMoveResult::OutOfIds:
        return EditResult::OutOfIds;
      case BoardMoveResult::Moved:
        break;
    }
    return EditResult::Changed;
  });
}

BoardColumnButtons board_column_buttons(BoardColumn column) {
  // Positional order matters: `actions` first, then `new_task`. Done yields {false, false}, To do
  // {false, true}.
  return {column.kind == BoardColumn::Kind::Custom, column.kind != BoardColumn::Kind::Done};
}

void open_new_task_in_column(WorkspaceEdits& edits, BoardColumn column) {
  const WorkspaceApp& app = edits.app();
  Task task = new_task_for_view(app.view, app.today, app.calendar.day, false, std::nullopt);
  if (column.kind == BoardColumn::Kind::Custom) task.custom_board_column = column.custom;
  // A custom column's task is also marked in progress, not just given the column's id.
  if (column.kind == BoardColumn::Kind::Custom || column.kind == BoardColumn::Kind::InProgress) task.in_progress = true;
  edits.open_new_task_draft(std::move(task), confirmed_marker(app));
}

void remove_custom_column(WorkspaceEdits& edits, RecordId column) {
  (void)edits.apply_edit([&](PlanEdit& edit) {
    edit.write().remove_board_column(column);
    return EditResult::Changed;
  });
}

}  // namespace planner::workspace
