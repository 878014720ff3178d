#pragma once
// The board's rules and changes: which tasks stand in a column, where a dragged card may go,
// what "Move to" offers, and the moves, new tasks and column removals the board submits.

#include <optional>
#include <string_view>
#include <vector>

#include "model/board_column.h"
#include "model/record_id.h"
#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/body_containers.h"
#include "workspace/components/workspace_edits.h"

namespace planner::workspace {

// The payload of a dragged card: the task's identifier, a kind of its own (the day targets
// take only their own kind).
struct BoardCardDrag {
  static constexpr std::string_view kDragKind = "board-card";
  RecordId task = 0;
};

// The tasks of `tasks` (board order) that stand in the column: a completed task in Done
// only, else in its custom column only (in none when that column is gone), else in
// In progress or To do.
std::vector<const Task*> board_column_tasks(const std::vector<const Task*>& tasks, BoardColumn column);

// Whether the task may be dropped into the column: an event never crosses Done.
bool board_accepts(const Task& task, BoardColumn column);

// The columns "Move to" offers for a card in `own`: every other column it may go to.
std::vector<BoardColumnEntry> move_to_columns(const std::vector<BoardColumnEntry>& columns, BoardColumn own,
                                              const Task& task);

// Moves the task into the column before `before` (at its end when none) and submits. A move
// that changes nothing submits nothing and keeps the undo snapshot; when completing needs an
// identifier that is not left, the identifiers message is the notice and nothing changes.
// A move replaces the undo snapshot, which dismisses the archive notice: its Undo would now
// undo the move.
void apply_board_move(WorkspaceEdits& edits, RecordId task, BoardColumn column, std::optional<RecordId> before);

// The buttons of a column's header: "Column actions" for the user's columns, "New task in
// column" for every column but Done.
struct BoardColumnButtons {
  bool actions = false;
  bool new_task = false;

  bool operator==(const BoardColumnButtons&) const = default;
};
BoardColumnButtons board_column_buttons(BoardColumn column);

// "New task in column": the editor on a fresh task of the view without a date, in the custom
// column and in progress for a custom column, in progress for In progress.
void open_new_task_in_column(WorkspaceEdits& edits, BoardColumn column);

// "Remove column": its tasks go to In progress; one undo brings it back.
void remove_custom_column(WorkspaceEdits& edits, RecordId column);

}  // namespace planner::workspace
