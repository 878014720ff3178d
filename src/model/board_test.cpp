/*
 * Checks which cards the board shows, how they are sorted, and what moving a card or removing a
 * column does to the plan. Most move tests start from the plan built by board_plan, make one or
 * more moves and compare board_order and the task fields with values worked out by hand. Refused
 * moves are compared with a full copy of the plan, so that a side effect in any compared field
 * shows up. Two tests go wider: one tries random stored orders, the other a grid of cards, columns
 * and anchors.
 */
#include <gtest/gtest.h>

#include "model/board.h"

#include <random>

#include "model/normalize.h"
#include "model/plan.h"
#include "tests/core/task_fixtures.h"

namespace planner {
namespace {

using namespace testing;

const Date kToday = day(2025, 3, 5);
// Lies outside the task identifiers used here, so a mix-up of column and card identifiers would
// show.
constexpr RecordId kReview = 50;

// Gives identifiers instead of pointers, so boards of different plans, or of one plan before and
// after a change, can be compared.
std::vector<RecordId> ids_on_board(const Plan& plan) {
  std::vector<RecordId> ids;
  for (const Task* task : plan.tasks_in_board_order()) ids.push_back(task->id);
  return ids;
}

// To do: 1, 2; In progress: 3; Review: 4, 5; Done: 6 (archived); an open event 7 in To do.
Plan board_plan() {
  Task in_progress = task_with_id(3);
  in_progress.in_progress = true;
  Task review_a = task_with_id(4);
  review_a.in_progress = true;
  review_a.custom_board_column = kReview;
  Task review_b = review_a;
  review_b.id = 5;
  Task done = completed_task(6, day(2025, 3, 1));
  Task event = task_with_id(7, kToday);
  event.event = true;
  // The task with identifier n sits at tasks[n - 1]; the tests below index by that.
  Plan plan = plan_with({task_with_id(1), task_with_id(2), in_progress, review_a, review_b, done, event});
  // Column 51 starts without cards, which gives the moves an empty target.
  plan.board_columns = {{kReview, "Review"}, {51, "Later"}};
  plan.board_order = {1, 2, 3, 4, 5, 6, 7};
  return plan;
}

TEST(BoardOrderTest, WhoIsOnTheBoard) {
  Task trashed = task_with_id(1);
  trashed.trashed = kToday;
  Task archived_open = task_with_id(2);
  archived_open.archived = kToday;
  Task repeating = task_with_id(3, kToday);
  repeating.repeat_template = true;
  Task deferred = task_with_id(4);
  deferred.deferred = true;
  Task done_archived = task_with_id(5);
  done_archived.completed = true;
  done_archived.archived = kToday;
  // Still deferred, yet expected on the board: completion with an archive date is tested before
  // the deferred flag. Its trashed copy, 7, must stay off.
  done_archived.deferred = true;
  Task done_kept = task_with_id(6);
  done_kept.completed = true;
  Task done_trashed = done_archived;
  done_trashed.id = 7;
  done_trashed.trashed = kToday;
  const Plan plan =
      plan_with({trashed, archived_open, repeating, deferred, done_archived, done_kept, done_trashed, task_with_id(8)});
  EXPECT_EQ(ids_on_board(plan), (std::vector<RecordId>{5, 6, 8}));
}

TEST(BoardOrderTest, UserOrderFirstThenStartTimePriorityAndIdentifier) {
  Task late = task_with_id(1, day(2025, 3, 9));
  Task undated = task_with_id(2);
  Task timed = task_with_id(3, day(2025, 3, 6));
  timed.time = TimeOfDay::hms(10, 0);
  Task untimed = task_with_id(4, day(2025, 3, 6));
  Task urgent = task_with_id(9, day(2025, 3, 6));
  urgent.time = TimeOfDay::hms(10, 0);
  urgent.priority = Priority::High;
  Task low = task_with_id(5, day(2025, 3, 6));
  low.time = TimeOfDay::hms(10, 0);
  low.priority = Priority::Low;
  Task listed_a = task_with_id(20, day(2030, 1, 1));
  Task listed_b = task_with_id(21);
  Plan plan = plan_with({late, undated, timed, untimed, urgent, low, listed_a, listed_b});
  plan.board_order = {21, 99, 20};
  // 21 and 20 come first because they are listed, although 20 starts in 2030; 99 names no task and
  // is passed over. The rest go by start: 2 has none, then the cards of 6 March, then 1 on 9
  // March. Within 6 March, 4 has no time and leads, and the three at 10:00 follow by priority: 9,
  // 3, 5.
  EXPECT_EQ(ids_on_board(plan), (std::vector<RecordId>{21, 20, 2, 4, 9, 3, 5, 1}));
}

// Normalisation keeps an identifier's first place in the board order; the board agrees.
TEST(BoardOrderTest, ARepeatedIdentifierCountsAtItsFirstPlace) {
  Plan plan = plan_with({task_with_id(3), task_with_id(5), task_with_id(8)});
  plan.board_order = {5, 3, 5, 8};
  // Counting 5 at its last place instead would give 3, 5, 8.
  EXPECT_EQ(ids_on_board(plan), (std::vector<RecordId>{5, 3, 8}));
}

// One plan never shows two orders: repairing the stored order changes nothing on the board.
TEST(BoardOrderTest, AgreesWithTheRepairedOrder) {
  // A fixed seed gives the same plans on each run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::vector<Task> tasks;
    for (RecordId id = 1; id <= 6; ++id) {
      // Few distinct starts and priorities make ties frequent, so the later sort keys get used.
      Task task = task_with_id(
          id, random() % 2 ? std::optional<Date>(kToday.plus_days(static_cast<std::int64_t>(random() % 3)).value())
                           : std::nullopt);
      task.priority = static_cast<Priority>(random() % 3);
      if (random() % 5 == 0) task.deferred = true;
      tasks.push_back(task);
    }
    Plan plan = plan_with(tasks);
    // Adds zero to nine entries from 0 to 8. Tasks have identifiers 1 to 6, so 0, 7 and 8 name no
    // task, and repeats are likely.
    for (auto i = random() % 10; i > 0; --i) plan.board_order.push_back(random() % 9);
    const std::vector<RecordId> shown = ids_on_board(plan);
    normalize_plan(plan);
    EXPECT_EQ(ids_on_board(plan), shown) << "round " << round;
  }
}

TEST(MoveOnBoardTest, RefusedAndEmptyMovesLeaveThePlanAlone) {
  struct Case {
    const char* name;
    RecordId task;
    BoardColumn column;
    // Empty asks for the end of the column.
    std::optional<RecordId> before;
  };
  // The last card of a column is already at its end, and 4 already stands directly before 5, so
  // those moves are without effect. Column 3 is refused because 3 is the identifier of a task, not
  // of a column.
  const Case cases[] = {
      {"card before itself", 1, BoardColumn::not_started(), 1},
      {"last card to the end of its column", 7, BoardColumn::not_started(), {}},
      {"last custom card to the end of its column", 5, BoardColumn::custom_column(kReview), {}},
      {"card already just before the next one", 4, BoardColumn::custom_column(kReview), 5},
      {"open event into Done", 7, BoardColumn::done(), {}},
      {"unknown custom column", 1, BoardColumn::custom_column(99), {}},
      {"a column identifier that is not a column", 1, BoardColumn::custom_column(3), {}},
      {"unknown card", 42, BoardColumn::in_progress(), {}},
      {"before a card of another column", 1, BoardColumn::in_progress(), 2},
      {"before a card of another custom column", 1, BoardColumn::custom_column(51), 4},
      {"before an unknown card", 1, BoardColumn::in_progress(), 42},
  };
  for (const Case& c : cases) {
    Plan plan = board_plan();
    const Plan before = plan;
    EXPECT_EQ(plan.move_on_board(c.task, c.column, c.before, kToday), BoardMoveResult::Unchanged) << c.name;
    EXPECT_EQ(plan, before) << c.name;
  }
}

// Tries 8 cards, 6 columns and 9 anchors, 432 moves in all. Card 8, anchor 42 and column 99 do not
// exist, so refusals are covered along with real moves.
TEST(MoveOnBoardTest, BoardMoveChangesTellsBeforehandWhetherAMoveChangesThePlan) {
  const Plan plan = board_plan();
  const BoardColumn columns[] = {
      BoardColumn::not_started(),          BoardColumn::in_progress(),     BoardColumn::done(),
      BoardColumn::custom_column(kReview), BoardColumn::custom_column(51), BoardColumn::custom_column(99)};
  const std::optional<RecordId> befores[] = {std::nullopt, 1, 2, 3, 4, 5, 6, 7, 42};
  for (RecordId task = 1; task <= 8; ++task)
    for (const BoardColumn& column : columns)
      for (const std::optional<RecordId>& before : befores) {
        // Each move gets its own copy, so an earlier one cannot influence the next.
        Plan moved = plan;
        const bool changes = moved.move_on_board(task, column, before, kToday) != BoardMoveResult::Unchanged;
        EXPECT_EQ(plan.board_move_changes(task, column, before), changes)
            << "card " << task << " into " << static_cast<int>(column.kind) << "/" << column.custom << " before "
            << before.value_or(0);
        // The result must also match what happened: a reported move that leaves the plan equal
        // fails, and so does a silent change.
        EXPECT_EQ(changes, moved != plan) << "card " << task << " before " << before.value_or(0);
      }
}

TEST(MoveOnBoardTest, CardsOffTheBoardAndFinishedEventsStay) {
  Plan plan = board_plan();
  plan.tasks[0].deferred = true;
  // Makes event 7 a finished card. It is still on the board, in Done, but an event may not leave
  // that column.
  plan.tasks[6].completed = true;
  plan.tasks[6].completed_on = kToday;
  const Plan before = plan;
  EXPECT_EQ(plan.move_on_board(1, BoardColumn::in_progress(), {}, kToday), BoardMoveResult::Unchanged);
  // Card 2 could move by itself; it is refused because its anchor, 1, is deferred and so off the
  // board.
  EXPECT_EQ(plan.move_on_board(2, BoardColumn::in_progress(), 1, kToday), BoardMoveResult::Unchanged);
  EXPECT_EQ(plan.move_on_board(7, BoardColumn::not_started(), {}, kToday), BoardMoveResult::Unchanged);
  EXPECT_EQ(plan, before);
}

TEST(MoveOnBoardTest, ReordersWithinAColumn) {
  Plan plan = board_plan();
  EXPECT_EQ(plan.move_on_board(2, BoardColumn::not_started(), 1, kToday), BoardMoveResult::Moved);
  EXPECT_EQ(plan.board_order, (std::vector<RecordId>{2, 1, 3, 4, 5, 6, 7}));
  // A move within the column touches the order alone, not the task.
  EXPECT_EQ(plan.tasks[1], board_plan().tasks[1]);

  EXPECT_EQ(plan.move_on_board(2, BoardColumn::not_started(), {}, kToday), BoardMoveResult::Moved);
  // Without an anchor the card goes to the end of the whole order, behind cards of other columns.
  // Within To do that still makes it last: 1, 7, 2.
  EXPECT_EQ(plan.board_order, (std::vector<RecordId>{1, 3, 4, 5, 6, 7, 2}));
}

TEST(MoveOnBoardTest, ChangesTheColumn) {
  Plan plan = board_plan();
  EXPECT_EQ(plan.move_on_board(7, BoardColumn::in_progress(), 3, kToday), BoardMoveResult::Moved);
  EXPECT_TRUE(plan.tasks[6].in_progress);
  EXPECT_EQ(plan.board_order, (std::vector<RecordId>{1, 2, 7, 3, 4, 5, 6}));

  EXPECT_EQ(plan.move_on_board(1, BoardColumn::custom_column(51), {}, kToday), BoardMoveResult::Moved);
  EXPECT_EQ(board_column_of(plan.tasks[0]), BoardColumn::custom_column(51));
  // A card in a custom column counts as in progress as well.
  EXPECT_TRUE(plan.tasks[0].in_progress);

  EXPECT_EQ(plan.move_on_board(4, BoardColumn::custom_column(51), 1, kToday), BoardMoveResult::Moved);
  EXPECT_EQ(plan.tasks[3].custom_board_column, 51u);

  EXPECT_EQ(plan.move_on_board(5, BoardColumn::not_started(), {}, kToday), BoardMoveResult::Moved);
  EXPECT_FALSE(plan.tasks[4].custom_board_column);
  EXPECT_FALSE(plan.tasks[4].in_progress);
  // The order after each move: 1 2 7 3 4 5 6, then 2 7 3 4 5 6 1, then 2 7 3 5 6 4 1, then this
  // one.
  EXPECT_EQ(plan.board_order, (std::vector<RecordId>{2, 7, 3, 6, 4, 1, 5}));
}

TEST(MoveOnBoardTest, TheNewOrderListsExactlyTheBoardsCards) {
  Plan plan = board_plan();
  plan.board_order = {99, 3, 3, 1};
  plan.tasks.push_back(task_with_id(8));
  // Unlisted cards follow the listed ones: 3, 1, then 2, 4, 5, 6, 8 (no start) and 7.
  EXPECT_EQ(plan.move_on_board(8, BoardColumn::not_started(), 2, kToday), BoardMoveResult::Moved);
  // The stored order is rebuilt from the cards shown, so 99 and the second 3 drop out and the
  // unlisted cards gain a place.
  EXPECT_EQ(plan.board_order, (std::vector<RecordId>{3, 1, 8, 2, 4, 5, 6, 7}));
}

TEST(MoveOnBoardTest, DoneCompletesAndMovingBackReopens) {
  Plan plan = board_plan();
  plan.tasks[3].focus_sessions = 2;
  EXPECT_EQ(plan.move_on_board(4, BoardColumn::done(), 6, kToday), BoardMoveResult::Moved);
  // Taken after the move, because completing a task can append to `tasks` and invalidate earlier
  // references.
  const Task& done = plan.tasks[3];
  EXPECT_TRUE(done.completed);
  EXPECT_EQ(done.completed_on, kToday);
  EXPECT_EQ(done.archived, kToday);
  EXPECT_FALSE(done.in_progress || done.custom_board_column);
  EXPECT_EQ(plan.board_order, (std::vector<RecordId>{1, 2, 3, 5, 4, 6, 7}));

  EXPECT_EQ(plan.move_on_board(4, BoardColumn::custom_column(kReview), {}, kToday), BoardMoveResult::Moved);
  // Completing cleared the custom column and in_progress; the move back must set both again and
  // leave the focus sessions alone.
  Task expected = board_plan().tasks[3];
  expected.focus_sessions = 2;
  EXPECT_EQ(plan.tasks[3], expected);
}

TEST(MoveOnBoardTest, DoneWithoutTheArchiveSettingAndWithinDone) {
  Plan plan = board_plan();
  plan.archive_immediately = false;
  EXPECT_EQ(plan.move_on_board(1, BoardColumn::done(), {}, kToday), BoardMoveResult::Moved);
  EXPECT_TRUE(plan.tasks[0].completed);
  // Without an archive date the card is still on the board, which the next move relies on.
  EXPECT_FALSE(plan.tasks[0].archived);

  // Reordering inside Done keeps the card as it is.
  const Task finished = plan.tasks[5];
  // Card 1 now follows 6 in Done, so sending 6 to the end is a real move and not one without
  // effect.
  EXPECT_EQ(plan.move_on_board(6, BoardColumn::done(), {}, kToday), BoardMoveResult::Moved);
  EXPECT_EQ(plan.tasks[5], finished);
}

TEST(MoveOnBoardTest, DoneBringsTheSuccessorOfARepeatingTask) {
  Plan plan = board_plan();
  plan.tasks[1].repeat = Repeat::Weekly;
  plan.tasks[1].start = kToday;
  EXPECT_EQ(plan.move_on_board(2, BoardColumn::done(), {}, kToday), BoardMoveResult::Moved);
  ASSERT_EQ(plan.tasks.size(), 8u);
  EXPECT_TRUE(plan.tasks[1].completed);
  EXPECT_EQ(plan.tasks[7].start, day(2025, 3, 12));
  EXPECT_EQ(plan.tasks[7].series_id, 2u);
  EXPECT_FALSE(plan.tasks[7].completed);
  // The order was computed before the successor was appended, so 8 is not listed in it.
  EXPECT_EQ(plan.board_order, (std::vector<RecordId>{1, 3, 4, 5, 6, 7, 2}));
  // The successor is on the board after the listed cards.
  EXPECT_EQ(ids_on_board(plan), (std::vector<RecordId>{1, 3, 4, 5, 6, 7, 2, 8}));

  EXPECT_EQ(plan.move_on_board(2, BoardColumn::not_started(), 1, kToday), BoardMoveResult::Moved);
  EXPECT_FALSE(plan.tasks[1].completed || plan.tasks[1].completed_on || plan.tasks[1].archived);
  // Reopening does not take back the successor that the completion created.
  EXPECT_EQ(plan.tasks.size(), 8u);
}

TEST(MoveOnBoardTest, DoneWithoutIdentifiersForTheSuccessorIsOutOfIds) {
  Plan plan = board_plan();
  plan.tasks[1].repeat = Repeat::Daily;
  // Leaves no identifier for the successor, so completing has to fail.
  plan.next_id = kMaxRecordId;
  const Plan before = plan;
  EXPECT_EQ(plan.move_on_board(2, BoardColumn::done(), {}, kToday), BoardMoveResult::OutOfIds);
  EXPECT_EQ(plan, before);
}

TEST(RemoveBoardColumnTest, OpenCardsMoveToInProgressAndDoneCardsStayDone) {
  Plan plan = board_plan();
  // Card 5 is now finished but still carries the Review column, which must be cleared without
  // pulling it out of Done.
  plan.tasks[4].completed = true;
  // Both columns with this identifier have to go.
  plan.board_columns.push_back({kReview, "Duplicate"});
  const std::vector<RecordId> order = plan.board_order;

  plan.remove_board_column(kReview);
  EXPECT_EQ(plan.board_columns, (std::vector<CustomBoardColumn>{{51, "Later"}}));
  EXPECT_EQ(board_column_of(plan.tasks[3]), BoardColumn::in_progress());
  EXPECT_EQ(board_column_of(plan.tasks[4]), BoardColumn::done());
  EXPECT_FALSE(plan.tasks[4].custom_board_column);
  EXPECT_EQ(plan.board_order, order);
}

}  // namespace
}  // namespace planner
