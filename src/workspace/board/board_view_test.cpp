/*
 * Drives the board through simulated frames and pointer input, and calls the move, column and undo
 * helpers directly, then checks the model, the undo snapshot, the notice and what was painted. The
 * fixture gives each test a plan with one custom column, Review, and English labels by which texts
 * are found. Pointer positions come from texts already painted, so a test shows a frame before it
 * asks for a centre. The preview's position is a plain calculation and is tested without the
 * fixture.
 */
#include "workspace/board/board_view.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/ids_exhausted.h"
#include "workspace/board/board_moves.h"
#include "workspace/central/testing/central_frames.h"
#include "workspace/components/undo.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/planning/view_tasks.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/drag_drop.h"
#include "workspace/widgets/testing/drawn_scroll_area.h"

namespace planner::workspace {
namespace {

using testing::add_task;
using testing::CentralFrames;

// Keeps the order, so comparing the result checks the cards' order as well as their membership.
std::vector<RecordId> ids(const std::vector<const Task*>& tasks) {
  std::vector<RecordId> found;
  for (const Task* task : tasks) found.push_back(task->id);
  return found;
}

std::vector<std::string> names(const std::vector<BoardColumnEntry>& columns) {
  std::vector<std::string> found;
  for (const BoardColumnEntry& entry : columns) found.push_back(entry.name);
  return found;
}

// Holds the simulated window and the plan in it; the helpers add tasks, drag cards and read a
// column's tasks back from the model.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    publish_palette(build_palette(Appearance::Nord, Accent::Theme));
    // A fixed day keeps completion and start dates independent of the real clock.
    app().today = Date::ymd(2026, 12, 16);
    app().view = ViewKind::Board;
    app().model.archive_immediately = false;
    // The id is taken from the plan's own counter, so the column does not reuse an id the plan has
    // handed out.
    column = app().model.next_id++;
    app().model.board_columns.push_back({column, "Review"});
  }
  WorkspaceApp& app() { return view.app; }
  WorkspaceEdits& edits() { return view.edits; }
  RecordId task(const std::string& title) {
    const RecordId id = add_task(app().model, title).id;
    // The board's order is a separate list of ids, which the drag tests compare and expect to
    // follow creation order.
    app().model.board_order.push_back(id);
    return id;
  }
  // Presses at `from`, drags past the threshold and through `to` (moving once more there),
  // and releases.
  void drag(Vec2 from, Vec2 to) {
    view.move_to(from);
    view.press(from);
    // The sideways step turns the press into a drag before the pointer heads for its goal; without
    // it the press could still count as a click.
    view.move_to({from.x + 20, from.y});
    view.move_to(to);
    // The button is still down when this returns. Each caller calls view.release() itself, which
    // lets a test look at the drop line in the middle of a drag.
    view.move_to({to.x + 1, to.y});
  }
  // Rebuilds the board's task list on every call, so edits made since the last call are seen.
  std::vector<const Task*> in(BoardColumn key) {
    board = board_view_tasks(app().model);
    return board_column_tasks(board, key);
  }

  // Declared before the view, so English is in force when the view is constructed and until after
  // it is destroyed.
  const LanguageScope english{Language::English};
  CentralFrames view{{1300, 700}};
  RecordId column = 0;
  std::vector<const Task*> board;
};

// One task per rule, plus one with every mark at once. Finished is in progress, in the custom
// column and completed, and must still land in Done.
TEST_F(BoardTest, MembershipFollowsCompletionThenTheCustomColumnThenInProgress) {
  const RecordId todo = task("Plain");
  const RecordId doing = task("Doing");
  app().model.find_task(doing)->in_progress = true;
  const RecordId review = task("Review me");
  app().model.find_task(review)->custom_board_column = column;
  const RecordId finished = task("Finished");
  // This reference is used up before the next task is added, because growing the plan's task list
  // may move its elements.
  Task& done = *app().model.find_task(finished);
  done.custom_board_column = column;
  done.in_progress = true;
  done.completed = true;
  done.completed_on = app().today;
  done.archived = app().today;
  const RecordId lost = task("Lost column");
  // An id that no column has: the task appears in none of the four lists and its title is not
  // painted.
  app().model.find_task(lost)->custom_board_column = column + 100;

  EXPECT_EQ(ids(in(BoardColumn::not_started())), std::vector<RecordId>{todo});
  EXPECT_EQ(ids(in(BoardColumn::in_progress())), std::vector<RecordId>{doing});
  EXPECT_EQ(ids(in(BoardColumn::custom_column(column))), std::vector<RecordId>{review});
  EXPECT_EQ(ids(in(BoardColumn::done())), std::vector<RecordId>{finished});

  view.show();
  EXPECT_TRUE(view.text("Plain"));
  EXPECT_TRUE(view.text("Finished"));
  // A plain click on a card opens the editor for that very task.
  view.click(view.centre_of("Plain"));
  ASSERT_TRUE(app().editor);
  EXPECT_EQ(app().editing_task, todo);
  EXPECT_FALSE(view.text("Lost column"));
  for (const char* name : {"To do", "In progress", "Review", "Done", "+ Column"}) EXPECT_TRUE(view.text(name)) << name;
}

// Checks the menu's choices without drawing. The column the task is in is left out, an open event
// is not offered Done, and a completed event has nowhere to go.
TEST_F(BoardTest, MoveToOffersTheOtherColumnsAnEventNeverCrossingDone) {
  const std::vector<BoardColumnEntry> columns = board_column_list(app().model);
  Task plain;
  EXPECT_EQ(names(move_to_columns(columns, BoardColumn::not_started(), plain)),
            (std::vector<std::string>{"In progress", "Review", "Done"}));
  Task event;
  event.event = true;
  EXPECT_EQ(names(move_to_columns(columns, BoardColumn::in_progress(), event)),
            (std::vector<std::string>{"To do", "Review"}));
  event.completed = true;
  EXPECT_TRUE(move_to_columns(columns, BoardColumn::done(), event).empty());
}

TEST_F(BoardTest, DraggingTheSecondCardAboveTheFirstsMiddlePutsItFirstItsOwnUpperHalfChangesNothing) {
  const RecordId first = task("First");
  const RecordId second = task("Second");
  view.show();
  const Vec2 first_at = view.centre_of("First");
  const Vec2 second_at = view.centre_of("Second");

  // Over its own upper half: nothing moves and nothing is submitted.
  drag(second_at, {second_at.x + 20, second_at.y - 1});
  view.release();
  EXPECT_EQ(app().model.board_order, (std::vector<RecordId>{first, second}));
  EXPECT_FALSE(app().undo);

  // Ten points above the first card's middle is its upper half, so the second card goes before it.
  drag(second_at, {first_at.x, first_at.y - 10});
  view.release();
  EXPECT_EQ(ids(in(BoardColumn::not_started())), (std::vector<RecordId>{second, first}));
  EXPECT_TRUE(app().undo);
}

TEST_F(BoardTest, ACardDroppedOnAnEmptyColumnGoesToItsEndAndDoneCompletesIt) {
  const RecordId id = task("Card");
  view.show();
  const Vec2 card = view.centre_of("Card");
  const Vec2 review = view.centre_of("Review");
  // 120 points below the header's name is the padded empty space of the column, where there is no
  // card to aim at.
  drag(card, {review.x, review.y + 120});
  // The indicator runs across the empty column just below its header.
  bool indicator = false;
  // Looks for a level line of two points, 2 thick, at most 60 points below the column's name: the
  // drop line at the height where the first card would start.
  for (const PaintedPolyline& line : view.painted().all<PaintedPolyline>())
    if (line.points.size() == 2 && line.stroke.width == 2 && line.points[0].y == line.points[1].y &&
        line.points[0].y > review.y && line.points[0].y < review.y + 60)
      indicator = true;
  EXPECT_TRUE(indicator);
  view.release();
  EXPECT_EQ(app().model.find_task(id)->custom_board_column, column);
  // Entering a custom column also marks the task as in progress.
  EXPECT_TRUE(app().model.find_task(id)->in_progress);

  // Done completes the task, and moving it on to To do clears both the completion and the custom
  // column.
  apply_board_move(edits(), id, BoardColumn::done(), std::nullopt);
  EXPECT_TRUE(app().model.find_task(id)->completed);
  apply_board_move(edits(), id, BoardColumn::not_started(), std::nullopt);
  EXPECT_FALSE(app().model.find_task(id)->completed);
  EXPECT_FALSE(app().model.find_task(id)->custom_board_column);
}

TEST_F(BoardTest, TheCardsContextMenuMovesItToTheChosenColumnsEnd) {
  const RecordId first = task("First");
  const RecordId card = task("Card");
  // With First already in progress, the moved card must come after it, which tells the column's
  // end from its beginning.
  app().model.find_task(first)->in_progress = true;
  view.show();
  view.secondary_click(view.centre_of("Card"));
  // One more frame, so that the opened menu is painted and can be read.
  view.show();
  ASSERT_TRUE(view.text("Move to"));
  // The secondary click must not count as the click that opens the editor.
  EXPECT_FALSE(app().editor);
  // The menu is laid out with the card, before the next column's header of the same name.
  const std::optional<PaintedText> entry = view.text("In progress");
  ASSERT_TRUE(entry);
  view.click(entry->top_left + entry->size * 0.5f);
  EXPECT_TRUE(app().model.find_task(card)->in_progress);
  EXPECT_EQ(ids(in(BoardColumn::in_progress())), (std::vector<RecordId>{first, card}));
  view.show();
  EXPECT_FALSE(view.text("Move to"));
}

// Two moves that must leave the plan as it was: one refused for lack of ids, one that goes
// nowhere.
TEST_F(BoardTest, RefusedAndEmptyMovesChangeNothing) {
  const RecordId id = task("Daily");
  Task& daily = *app().model.find_task(id);
  daily.repeat = Repeat::Daily;
  daily.start = app().today;
  // Set after the task exists, as creating it takes an id too. Completing a daily task then finds
  // no id to use, and the whole move is refused with a notice instead of being half applied.
  app().model.next_id = kMaxRecordId;
  app().undo.reset();
  const Plan before = app().model;
  apply_board_move(edits(), id, BoardColumn::done(), std::nullopt);
  EXPECT_EQ(app().model, before);
  EXPECT_EQ(app().notice, ids_exhausted_text());
  EXPECT_FALSE(app().undo);

  // A move to where the card already is keeps the earlier snapshot.
  app().notice.reset();
  // An empty plan serves as a marker: had the move to the same place saved a snapshot, it would
  // have replaced this one.
  app().undo = keep_plan(Plan{});
  apply_board_move(edits(), id, BoardColumn::not_started(), std::nullopt);
  ASSERT_TRUE(app().undo);
  EXPECT_EQ(*app().undo, Plan{});
  EXPECT_EQ(app().model, before);
}

// The notice of an earlier completion goes away with the next move, and one undo takes back that
// move while the completion stays.
TEST_F(BoardTest, AMoveDismissesTheArchiveNoticeAndUndoRevertsTheMoveOnly) {
  const RecordId done = task("Done one");
  const RecordId moved = task("Moved one");
  apply_board_move(edits(), done, BoardColumn::done(), std::nullopt);
  app().notice = archive_notice_text();
  // Taken between the two moves, so comparing tasks with it after the undo shows that nothing else
  // was reverted.
  const Plan after_completion = app().model;

  apply_board_move(edits(), moved, BoardColumn::in_progress(), std::nullopt);
  EXPECT_FALSE(app().notice);
  undo_last_change(app());
  EXPECT_EQ(app().model.find_task(done)->completed, true);
  EXPECT_FALSE(app().model.find_task(moved)->in_progress);
  EXPECT_EQ(app().model.tasks, after_completion.tasks);
}

// Removing the column and moving its tasks form one change: a single undo brings back the column
// and the task's place in it.
TEST_F(BoardTest, RemovingAColumnMovesItsTasksToInProgressAndOneUndoRestoresIt) {
  const RecordId id = task("Review me");
  app().model.find_task(id)->custom_board_column = column;
  remove_custom_column(edits(), column);
  EXPECT_TRUE(app().model.board_columns.empty());
  EXPECT_EQ(ids(in(BoardColumn::in_progress())), std::vector<RecordId>{id});
  undo_last_change(app());
  ASSERT_EQ(app().model.board_columns.size(), 1u);
  EXPECT_EQ(ids(in(BoardColumn::custom_column(column))), std::vector<RecordId>{id});
}

TEST_F(BoardTest, NewTaskInColumnPresetsTheColumnAndIsAbsentOnDone) {
  // The first flag is the column actions button, the second the new task button. Done has neither,
  // and the custom column is the one with both.
  EXPECT_EQ(board_column_buttons(BoardColumn::done()), (BoardColumnButtons{false, false}));
  EXPECT_EQ(board_column_buttons(BoardColumn::not_started()), (BoardColumnButtons{false, true}));
  EXPECT_EQ(board_column_buttons(BoardColumn::in_progress()), (BoardColumnButtons{false, true}));
  EXPECT_EQ(board_column_buttons(BoardColumn::custom_column(column)), (BoardColumnButtons{true, true}));
  struct Case {
    BoardColumn column;
    std::optional<RecordId> custom;
    bool in_progress;
  };
  for (const Case& c :
       {Case{BoardColumn::custom_column(column), column, true}, Case{BoardColumn::in_progress(), std::nullopt, true},
        Case{BoardColumn::not_started(), std::nullopt, false}}) {
    // Cleared for each case, so the editor found afterwards was opened by this call.
    app().editor.reset();
    open_new_task_in_column(edits(), c.column);
    ASSERT_TRUE(app().editor);
    // No task is being edited, which tells a new task from an existing one opened in the editor.
    EXPECT_FALSE(app().editing_task);
    const Task& created = app().editor->task;
    EXPECT_EQ(created.custom_board_column, c.custom);
    // As with a dropped card, a new task in a custom column starts as in progress.
    EXPECT_EQ(created.in_progress, c.in_progress);
    EXPECT_FALSE(created.start);
  }
}

// A column too long for the view brings a vertical bar, and the columns still share the
// width left beside it: no sideways bar, Done whole in view.
TEST_F(BoardTest, ALongColumnLeavesEveryColumnInViewBesideTheVerticalBar) {
  // At the estimated 64 points a card, 60 cards come to 3840 points, far beyond the window's 700.
  for (int i = 0; i < 60; ++i) task("Card " + std::to_string(i));
  const RecordId done = task("Finished");
  app().model.find_task(done)->completed = true;
  view.show();
  // The toolkit decides on scroll bars from the content size of the frame before, so the layout
  // beside the bar settles in the second frame.
  view.show();
  const ImGuiWindow* area = testing::drawn_scroll_area("board-columns");
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->ScrollbarY);
  EXPECT_FALSE(area->ScrollbarX);
  const std::optional<PaintedText> card = view.text("Finished");
  ASSERT_TRUE(card);
  // InnerRect leaves out the scroll bar, so this also fails if the bar covers the card's title.
  EXPECT_LE(card->top_left.x + card->size.x, area->InnerRect.Max.x);
}

// The header's buttons from the right: Column actions, then New task in column; the name
// shows whole on hover, cut or not.
TEST_F(BoardTest, TheHeaderHasColumnActionsRightmostAndTheNameOnHover) {
  view.show();
  const AccessEntry* actions = view.accessibility().find_label("Column actions");
  ASSERT_NE(actions, nullptr);
  const Rect actions_rect = actions->rect;
  Rect new_task_rect;
  // Several columns have a button with this label. The right one ends less than 60 points left of
  // the actions button, room enough for a 30-point button and its gap.
  for (const AccessEntry& entry : view.accessibility().entries())
    if (entry.label == "New task in column" && entry.rect.max.x <= actions_rect.max.x &&
        entry.rect.max.x > actions_rect.min.x - 60)
      new_task_rect = entry.rect;
  // With no match the rectangle keeps its initial empty size, so a missing button fails here and
  // not in the comparison below.
  ASSERT_GT(new_task_rect.width(), 0) << "the custom column's New task";
  EXPECT_LT(new_task_rect.max.x, actions_rect.min.x);
  view.move_to(view.centre_of("Review"));
  view.show();
  EXPECT_TRUE(view.shown_tooltip()) << "the short name on hover";
}

TEST(BoardPreviewTest, ThePreviewStaysWholeInTheBottomRightCorner) {
  const Rect screen{{0, 0}, {1366, 768}};
  EXPECT_EQ(board_preview_origin({100, 100}, screen), (Vec2{112, 112}));
  // Following the pointer would give (1372, 772), past the screen, so both axes stop, at 1152 and
  // 726.
  EXPECT_EQ(board_preview_origin({1360, 760}, screen), (Vec2{1366 - 214, 768 - 42}));
}

}  // namespace
}  // namespace planner::workspace
