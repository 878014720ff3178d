#include "workspace/board/board_moves.h"

#include "model/board.h"
#include "model/ids_exhausted.h"
#include "workspace/edit_submission.h"
#include "workspace/planning/new_task_defaults.h"
#include "workspace/undo.h"

namespace planner::workspace {

std::vector<const Task*> board_column_tasks(const std::vector<Task>& tasks, BoardColumn column) {
  std::vector<const Task*> found;
  for (const Task& task : tasks)
    if (board_column_of(task) == column) found.push_back(&task);
  return found;
}

bool board_accepts(const Task& task, BoardColumn column) {
  return !task.event || (column.kind == BoardColumn::Kind::Done) == task.completed;
}

std::vector<BoardColumnEntry> move_to_columns(const std::vector<BoardColumnEntry>& columns, BoardColumn own,
                                              const Task& task) {
  std::vector<BoardColumnEntry> offered;
  for (const BoardColumnEntry& entry : columns)
    if (entry.column != own && board_accepts(task, entry.column)) offered.push_back(entry);
  return offered;
}

void apply_board_move(WorkspaceApp& app, RecordId task, BoardColumn column, std::optional<RecordId> before) {
  Plan copy = copy_visible_model(app);
  switch (app.model.move_on_board(task, column, before, app.today)) {
    case BoardMoveResult::Unchanged:
      return;
    case BoardMoveResult::OutOfIds:
      app.notice = ids_exhausted_text();
      return;
    case BoardMoveResult::Moved:
      break;
  }
  set_undo_snapshot(app, std::move(copy));
  submit_current_edit(app);
}

BoardColumnButtons board_column_buttons(BoardColumn column) {
  return {column.kind == BoardColumn::Kind::Custom, column.kind != BoardColumn::Kind::Done};
}

void open_new_task_in_column(WorkspaceApp& app, BoardColumn column) {
  Task task = new_task_for_view(app.view, app.today, app.calendar_day, false, std::nullopt);
  if (column.kind == BoardColumn::Kind::Custom) task.custom_board_column = column.custom;
  if (column.kind == BoardColumn::Kind::Custom || column.kind == BoardColumn::Kind::InProgress) task.in_progress = true;
  open_task_editor(app, task);
  app.editing_task.reset();
}

void remove_custom_column(WorkspaceApp& app, RecordId column) {
  take_undo_snapshot(app);
  app.model.remove_board_column(column);
  submit_current_edit(app);
}

}  // namespace planner::workspace
