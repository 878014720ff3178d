/*
 * Checks the rule of what may be dragged, then plays whole drags in recorded frames: a chip is
 * pressed, moved over a day target and released. The fixture's body draws the chip, the targets
 * and the preview from the same app, and the tests read the results from the painted shapes, the
 * plan and the undo slot.
 */
#include "workspace/components/task_drag.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "workspace/components/task_drag_preview.h"
#include "workspace/components/undo.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

// Builds the task directly with a chosen identifier, without going through the plan's saving. The
// drag tests rely on this, because the frame body looks for task 1.
Task dated(RecordId id, std::string title, std::optional<Date> start, std::optional<Date> due) {
  Task task;
  task.id = id;
  task.title = std::move(title);
  task.start = start;
  task.due = due;
  return task;
}

// Each variant is a copy of the open task with one field changed and both dates kept, so a refusal
// can only come from that field.
TEST(TaskMovableTest, OnlyOpenTasksWithTheDateTheItemStandsFor) {
  const Date may3 = Date::ymd(2027, 5, 3);
  const Task open = dated(1, "Open", may3, Date::ymd(2027, 5, 5));
  Task completed = open;
  completed.completed = true;
  Task archived = open;
  archived.archived = may3;
  Task trashed = open;
  trashed.trashed = may3;
  Task templated = open;
  templated.repeat_template = true;
  struct Case {
    const char* name;
    Task task;
    TaskDragKind kind;
    bool movable;
  };
  const std::vector<Case> cases = {
      {"by its start", open, TaskDragKind::Start, true},
      {"by its deadline", open, TaskDragKind::Due, true},
      {"a continuation", open, TaskDragKind::Fixed, false},
      {"completed", completed, TaskDragKind::Start, false},
      {"archived", archived, TaskDragKind::Start, false},
      {"trashed", trashed, TaskDragKind::Due, false},
      {"a repeat template", templated, TaskDragKind::Start, false},
      {"no start", dated(2, "Due only", std::nullopt, may3), TaskDragKind::Start, false},
      {"no deadline", dated(3, "Start only", may3, std::nullopt), TaskDragKind::Due, false},
  };
  for (const Case& c : cases) EXPECT_EQ(task_movable(c.task, c.kind), c.movable) << c.name;
}

// A chip of the task on a row above three day targets.
class DropTaskOnDayTest : public ::testing::Test {
 protected:
  // Recording is switched on because centre_of and highlighted search the painted shapes.
  DropTaskOnDayTest() {
    publish_palette(palette);
    app.today = Date::ymd(2027, 5, 1);
    h.record(true);
  }

  // Each frame looks up task 1 and dereferences it, so a test must fill the plan before its first
  // frame. The chip comes before the targets, and the preview is drawn last.
  FrameBody body() {
    return [this](GuiContext&, Ui& ui) {
      Response chip = add_button(ui, plain_button("Chip"));
      (void)task_drag_source(ui, chip, *app.model.find_task(1), kind);
      for (const Date day : targets) {
        Button target = plain_button(day.to_string());
        target.min_size = {200, 40};
        const Response r = add_button(ui, target);
        // Stays set after the frame of the drop, so a test can read it once the release has been
        // handled.
        if (drop_task_on_day(edits, ui, r, day)) dropped = day;
      }
      task_drag_preview(app, ui);
    };
  }
  // Matches the whole text and takes the first hit. A miss records a failure and yields the
  // origin, and the test goes on.
  Vec2 centre_of(std::string_view text) const {
    for (const PaintedText& t : h.painted().all<PaintedText>())
      if (t.text == text) return t.top_left + t.size * 0.5f;
    ADD_FAILURE() << text;
    return {};
  }
  // Whether a target is outlined in the accent, as while a task it takes hovers over it.
  bool highlighted() const {
    // Width 2 and rounding 6 are those of the outline in drop_task_on_day and have to change
    // together with it.
    for (const PaintedRect& r : h.painted().all<PaintedRect>())
      if (r.stroke.color == palette.accent && r.stroke.width == 2 && r.rounding == 6) return true;
    return false;
  }
  // The centre of a target's label, once the row is laid out.
  Vec2 target(std::string_view day) {
    // Where the label lies is known only after a frame has painted it, so one is drawn first.
    h.frame(body());
    return centre_of(day);
  }
  // Picks the chip up and moves it over the target; release() drops it.
  void hover_with_chip(Vec2 target) {
    h.frame(body());
    const Vec2 chip = centre_of("Chip");
    h.move_to(chip, body());
    h.press(chip, body());
    // A short move of 20 right and 5 down with the button held, so that the press becomes a drag
    // before the pointer reaches the target.
    h.move_to({chip.x + 20, chip.y + 5}, body());
    h.move_to(target, body());
    // Repeats the frame with the pointer at rest, so the checks see a drag that is already over
    // the target.
    h.move_to(target, body());
  }

  const LanguageScope english_{Language::English};
  const Palette palette = build_palette(Appearance::Nord, Accent::Theme);
  WorkspaceApp app;
  // Built from app, which must therefore stay declared before it.
  WorkspaceEdits edits{app};
  WidgetFrames h{{800, 600}};
  // Read on each frame, so a test can change it between drags without building a new body.
  TaskDragKind kind = TaskDragKind::Start;
  // For a task from 3 to 5 May these are a later day, its own start and the day before its start.
  std::vector<Date> targets = {Date::ymd(2027, 5, 10), Date::ymd(2027, 5, 3), Date::ymd(2027, 5, 2)};
  std::optional<Date> dropped;
};

// Moving the start from 3 to 10 May shifts the deadline by the same seven days, from the 5th to
// the 12th. A single undo brings both dates back.
TEST_F(DropTaskOnDayTest, StartKeepsItsSpanToTheDeadlineAndOneUndoRestoresBoth) {
  app.model.tasks = {dated(1, "Trip", Date::ymd(2027, 5, 3), Date::ymd(2027, 5, 5))};
  hover_with_chip(target("2027-05-10"));
  EXPECT_TRUE(highlighted());
  // The preview follows the pointer, its title in a frame 16 points right of and below it.
  const Vec2 pointer = centre_of("2027-05-10");
  // The chip is labelled "Chip", so the only text reading "Trip" is the one in the preview.
  const Vec2 title = centre_of("Trip");
  EXPECT_GT(title.x, pointer.x + 16);
  EXPECT_GT(title.y, pointer.y + 16);
  EXPECT_EQ(task_drag_preview_origin(pointer), (pointer + Vec2{16, 16}));
  h.release(body());
  EXPECT_EQ(dropped, Date::ymd(2027, 5, 10));
  EXPECT_EQ(app.model.find_task(1)->start, Date::ymd(2027, 5, 10));
  EXPECT_EQ(app.model.find_task(1)->due, Date::ymd(2027, 5, 12));
  undo_last_change(app);
  EXPECT_EQ(app.model.find_task(1)->start, Date::ymd(2027, 5, 3));
  EXPECT_EQ(app.model.find_task(1)->due, Date::ymd(2027, 5, 5));
}

// Dropping on 3 May would leave the start where it is, and a deadline on 2 May would fall before
// the start. Neither target may light up, edit the plan or take a snapshot.
TEST_F(DropTaskOnDayTest, RefusedTargetsShowNothingAndChangeNothing) {
  struct Case {
    const char* name;
    TaskDragKind kind;
    const char* target;
  };
  // Start 3 May, due 5 May.
  const std::vector<Case> cases = {
      {"its own start day", TaskDragKind::Start, "2027-05-03"},
      {"its deadline before its start", TaskDragKind::Due, "2027-05-02"},
  };
  for (const Case& c : cases) {
    // The plan is set anew for each case, while dropped and the undo slot carry over, so both must
    // stay empty throughout.
    app.model.tasks = {dated(1, "Trip", Date::ymd(2027, 5, 3), Date::ymd(2027, 5, 5))};
    const Plan before = app.model;
    kind = c.kind;
    hover_with_chip(target(c.target));
    EXPECT_FALSE(highlighted()) << c.name;
    h.release(body());
    EXPECT_FALSE(dropped) << c.name;
    EXPECT_EQ(app.model, before) << c.name;
    EXPECT_FALSE(app.undo) << c.name;
  }
}

// The deadline goes from 5 to 10 May and the start stays on the 3rd, so the distance between them
// grows from two days to seven.
TEST_F(DropTaskOnDayTest, TheDeadlineAloneMovesForAChipOnItsDueDay) {
  app.model.tasks = {dated(1, "Trip", Date::ymd(2027, 5, 3), Date::ymd(2027, 5, 5))};
  kind = TaskDragKind::Due;
  hover_with_chip(target("2027-05-10"));
  EXPECT_TRUE(highlighted());
  h.release(body());
  EXPECT_EQ(app.model.find_task(1)->start, Date::ymd(2027, 5, 3));
  EXPECT_EQ(app.model.find_task(1)->due, Date::ymd(2027, 5, 10));
}

TEST_F(DropTaskOnDayTest, ReleasedAwayFromEveryTargetNothingIsSubmitted) {
  app.model.tasks = {dated(1, "Trip", Date::ymd(2027, 5, 3), Date::ymd(2027, 5, 5))};
  const Plan before = app.model;
  // Inside the 800 by 600 screen but clear of the chip and the three targets.
  hover_with_chip({700, 550});
  EXPECT_FALSE(highlighted());
  h.release(body());
  EXPECT_EQ(app.model, before);
  EXPECT_FALSE(app.undo);
  // Once the drag is over the preview is gone.
  h.frame(body());
  h.frame(body());
  std::size_t titles = 0;
  for (const PaintedText& t : h.painted().all<PaintedText>())
    if (t.text == "Trip") ++titles;
  EXPECT_EQ(titles, 0u);
}

// The chip of a completed task never becomes a drag source, so there is no payload and the target
// that took the open task stays plain.
TEST_F(DropTaskOnDayTest, AFinishedTaskCannotBePickedUp) {
  Task done = dated(1, "Trip", Date::ymd(2027, 5, 3), Date::ymd(2027, 5, 5));
  done.completed = true;
  app.model.tasks = {done};
  const Plan before = app.model;
  hover_with_chip(target("2027-05-10"));
  EXPECT_FALSE(highlighted());
  h.release(body());
  EXPECT_EQ(app.model, before);
}

}  // namespace
}  // namespace planner::workspace
