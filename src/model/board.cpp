/*
 * Decides which tasks the board shows, in which column and in what order, and moves cards about.
 * Columns are read from flags on the tasks, and the order is derived on each call from board_order
 * plus fallback keys, so no separate board state has to be kept in step. A move is first checked
 * without changing anything, then the new order is computed, then the task is altered, and the
 * order is stored last. This sequence lets a failed completion return with the plan untouched.
 */
#include "model/board.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <tuple>
#include <unordered_map>

#include "model/completion.h"
#include "model/first_occurrences.h"
#include "model/plan.h"

namespace planner {

bool is_on_board(const Task& task) {
  if (task.trashed) return false;
  // Tested before the deferred flag, so a finished, archived task shows even when it is still
  // marked deferred.
  if (task.completed && task.archived) return true;
  return !task.archived && !task.repeat_template && !task.deferred;
}

BoardColumn board_column_of(const Task& task) {
  // Completion wins over a leftover custom column, and a custom column wins over in_progress,
  // which is set on its cards too.
  if (task.completed) return BoardColumn::done();
  if (task.custom_board_column) return BoardColumn::custom_column(*task.custom_board_column);
  return task.in_progress ? BoardColumn::in_progress() : BoardColumn::not_started();
}

std::vector<const Task*> Plan::tasks_in_board_order() const {
  // An identifier listed twice counts at its first place, as normalisation keeps it.
  std::unordered_map<RecordId, std::size_t> position;
  for (std::size_t i = 0; i < board_order.size(); ++i) position.try_emplace(board_order[i], i);
  const auto position_of = [&](RecordId id) {
    auto found = position.find(id);
    // An unlisted card gets the largest position, so it sorts after the listed ones and the later
    // keys place it.
    return found == position.end() ? std::numeric_limits<std::size_t>::max() : found->second;
  };

  std::vector<const Task*> cards;
  for (const Task& task : tasks)
    if (is_on_board(task)) cards.push_back(&task);
  std::stable_sort(cards.begin(), cards.end(), [&](const Task* a, const Task* b) {
    // An empty start or time sorts before a set one, so undated cards lead among the unlisted.
    return std::forward_as_tuple(position_of(a->id), a->start, a->time, a->priority, a->id) <
           std::forward_as_tuple(position_of(b->id), b->start, b->time, b->priority, b->id);
  });
  return cards;
}

namespace {

void set_board_column(Task& task, BoardColumn column) {
  task.deferred = false;
  task.custom_board_column.reset();
  if (column.kind == BoardColumn::Kind::Custom) task.custom_board_column = column.custom;
  task.in_progress = column.kind != BoardColumn::Kind::NotStarted;
}

// The card order after taking `moved` out and putting it before `before`, or at the end.
std::vector<RecordId> order_with_move(const std::vector<const Task*>& cards, RecordId moved,
                                      std::optional<RecordId> before) {
  std::vector<RecordId> ids;
  for (const Task* card : cards) ids.push_back(card->id);
  std::vector<RecordId> order = first_occurrences(ids, [moved](RecordId id) { return id != moved; });
  order.insert(before ? std::find(order.begin(), order.end(), *before) : order.end(), moved);
  return order;
}

}  // namespace

bool Plan::board_move_changes(RecordId task_id, BoardColumn column, std::optional<RecordId> before) const {
  if (column.kind == BoardColumn::Kind::Custom &&
      std::none_of(board_columns.begin(), board_columns.end(),
                   [&](const CustomBoardColumn& c) { return c.id == column.custom; }))
    return false;
  // Columns are compared whole below, so a stray identifier on a built-in column would make equal
  // columns differ.
  if (column.kind != BoardColumn::Kind::Custom) column.custom = 0;

  const Task* task = find_task(task_id);
  if (!task || !is_on_board(*task)) return false;
  const bool into_done = column.kind == BoardColumn::Kind::Done;
  // An event may be reordered but may not cross into or out of Done.
  if (task->event && task->completed != into_done) return false;

  if (before) {
    const Task* anchor = find_task(*before);
    if (*before == task_id || !anchor || !is_on_board(*anchor) || board_column_of(*anchor) != column) return false;
  }
  if (board_column_of(*task) != column) return true;
  // Already in place: directly before `before`, or last in the column without one.
  const std::vector<const Task*> cards = tasks_in_board_order();
  auto at = std::find(cards.begin(), cards.end(), task);
  auto next =
      std::find_if(std::next(at), cards.end(), [&](const Task* card) { return board_column_of(*card) == column; });
  // With 4 and 5 in a column, moving 4 before 5 changes nothing, while moving 4 without `before`
  // puts it behind 5.
  return next == cards.end() ? before.has_value() : before != (*next)->id;
}

BoardMoveResult Plan::move_on_board(RecordId task_id, BoardColumn column, std::optional<RecordId> before, Date today) {
  if (!board_move_changes(task_id, column, before)) return BoardMoveResult::Unchanged;
  if (column.kind != BoardColumn::Kind::Custom) column.custom = 0;
  const Task* task = find_task(task_id);
  const bool into_done = column.kind == BoardColumn::Kind::Done;
  const std::vector<const Task*> cards = tasks_in_board_order();
  std::vector<RecordId> order = order_with_move(cards, task_id, before);

  const bool was_completed = task->completed;
  if (into_done && !was_completed) {
    // Completing may append a successor to `tasks` and so invalidate `task` and `cards`; neither
    // is used after this.
    if (!set_task_completed(*this, task_id, today, false, false)) return BoardMoveResult::OutOfIds;
  } else {
    Task& card = *find_task(task_id);
    if (was_completed && !into_done && !card.event && !card.repeat_template && !card.trashed) reopen_task(card);
    // A reopened card is set even when its leftover flags already give the target column: a
    // deferred flag left on it would take it off the board.
    if ((was_completed && !into_done) || board_column_of(card) != column) set_board_column(card, column);
  }
  board_order = std::move(order);
  return BoardMoveResult::Moved;
}

void Plan::remove_board_column(RecordId column) {
  std::erase_if(board_columns, [column](const CustomBoardColumn& c) { return c.id == column; });
  for (Task& task : tasks) {
    // An empty optional differs from any identifier, so cards without a custom column are skipped
    // as well.
    if (task.custom_board_column != column) continue;
    task.custom_board_column.reset();
    task.in_progress = true;
  }
}

}  // namespace planner
