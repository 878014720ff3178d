/*
 * Checks the completion toggle at three levels: the mark computed for a task, the widget laid out
 * alone, and clicks in a whole central view. The fixture publishes one Nord palette, so the
 * colours the widget reads while painting can be compared with the fixture's own copy. Whole-view
 * tests follow one order: fill the model, choose the view, show a frame, then aim the pointer at
 * the circle or disc that frame painted. The last test skips the widgets and calls the action
 * directly on a plan that has run out of identifiers.
 */
#include "workspace/components/completion_toggle.h"

#include <gtest/gtest.h>

#include <limits>

#include "model/ids_exhausted.h"
#include "workspace/central/testing/central_frames.h"
#include "workspace/components/undo.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using Kind = CompletionMark::Kind;
using testing::add_task;
using testing::CentralFrames;

class CompletionToggleTest : public ::testing::Test {
 protected:
  // The widget takes its colours from read_palette, so this must run before a frame is painted.
  void SetUp() override { publish_palette(palette); }

  // The ring or disc of the only toggle on screen.
  static Vec2 toggle_centre(const CentralFrames& view) {
    // The radius identifies the toggle: 7.3 for an open task's ring, 8 for a completed task's
    // disc. The first match wins, so a test needs a single toggle on screen.
    for (const PaintedCircle& ring : view.painted().all<PaintedCircle>())
      if (ring.radius == 7.3f) return ring.center;
    for (const PaintedDisc& disc : view.painted().all<PaintedDisc>())
      if (disc.radius == 8) return disc.center;
    // ADD_FAILURE does not leave the function, so a point is still returned, one outside the
    // window where a click meets no widget.
    ADD_FAILURE() << "no toggle";
    return {-100, -100};
  }

  const LanguageScope english{Language::English};
  const Palette palette = build_palette(Appearance::Nord, Accent::Theme);
};

TEST_F(CompletionToggleTest, MarkOfEachKindOfTask) {
  struct Case {
    const char* name;
    std::function<void(Task&)> shape;
    bool hot;
    CompletionMark expected;
  };
  // The hot archived and trashed cases show that hovering recolours a ring but not a disc, and
  // that neither gets hover text.
  const std::vector<Case> cases = {
      {"open", [](Task&) {}, false, {Kind::Ring, palette.text_faint, true, "Complete"}},
      {"open High",
       [](Task& t) { t.priority = Priority::High; },
       false,
       {Kind::Ring, palette.danger, true, "Complete"}},
      {"hovered High",
       [](Task& t) { t.priority = Priority::High; },
       true,
       {Kind::Ring, palette.accent, true, "Complete"}},
      {"open Low", [](Task& t) { t.priority = Priority::Low; }, false, {Kind::Ring, palette.info, true, "Complete"}},
      {"completed", [](Task& t) { t.completed = true; }, false, {Kind::Done, palette.success, true, "Reopen"}},
      {"archived",
       [](Task& t) { t.completed = true, t.archived = Date::ymd(2026, 1, 1); },
       true,
       {Kind::Done, palette.success, false, ""}},
      {"trashed", [](Task& t) { t.trashed = Date::ymd(2026, 1, 1); }, true, {Kind::Ring, palette.accent, false, ""}},
      {"event", [](Task& t) { t.event = true; }, false, {Kind::EventIcon, palette.accent, false, "Event"}},
      {"ended event",
       [](Task& t) { t.event = true, t.completed = true; },
       false,
       {Kind::EventIcon, palette.success, false, "Event ended"}},
      {"completed template",
       [](Task& t) { t.repeat_template = true, t.completed = true; },
       false,
       {Kind::TemplateIcon, palette.success, false, "Repeat template"}},
  };
  for (const Case& c : cases) {
    // A fresh task for each case, so that no flag set by one shape carries over to the next.
    Task task;
    c.shape(task);
    EXPECT_EQ(completion_mark(task, palette, c.hot), c.expected) << c.name;
  }
}

TEST_F(CompletionToggleTest, AllocatesExactlyItsSize) {
  testing::WidgetFrames frames;
  frames.record(true);
  WorkspaceApp app;
  Task task;
  task.id = 3;
  // One tall and one square size, so a mix-up of width and height would show in the first.
  for (const Vec2 size : {Vec2{24, 30}, Vec2{44, 44}}) {
    Vec2 before;
    Vec2 after;
    float spacing = 0;
    frames.frame([&](GuiContext&, Ui& ui) {
      spacing = ui.style().spacing.item_spacing.y;
      before = ui.cursor();
      WorkspaceEdits edits(app);
      task_complete_toggle(edits, ui, task, size);
      after = ui.cursor();
    });
    // The cursor moves down by the allocated height plus the style's item spacing, so a size of 24
    // by 30 must advance it by 30 plus that spacing.
    EXPECT_FLOAT_EQ(after.y - before.y, size.y + spacing) << size.x;
    const std::vector<PaintedCircle> rings = frames.painted().all<PaintedCircle>();
    ASSERT_EQ(rings.size(), 1u);
    // For 24 by 30 the ring's centre lies 12 to the right of and 15 below the starting cursor.
    EXPECT_EQ(rings[0].center, (Vec2{before.x + size.x / 2, before.y + size.y / 2}));
  }
}

// A window test clicks a task's toggle where the toggle reports itself.
TEST_F(CompletionToggleTest, ReportsItsTaskWhereItIsLaidOut) {
  testing::WidgetFrames frames;
  WorkspaceApp app;
  Task task;
  task.id = 3;
  task.title = "Post the letter";
  Vec2 before;
  frames.frame([&](GuiContext&, Ui& ui) {
    before = ui.cursor();
    WorkspaceEdits edits(app);
    task_complete_toggle(edits, ui, task, {24, 30});
  });
  // The lookup by title works because the toggle registers itself under a label made from the
  // task's title.
  const AccessEntry* entry = frames.state().accessibility.find_label("Post the letter");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->role, AccessRole::CheckBox);
  EXPECT_EQ(entry->rect, Rect::from_min_size(before, {24, 30}));
}

TEST_F(CompletionToggleTest, ArchivedAndTrashedTasksIgnoreClicks) {
  for (const bool archived : {true, false}) {
    CentralFrames view;
    Task& task = add_task(view.app.model, "Old");
    // The archived task is completed and shows a disc, the trashed one is open and shows a ring,
    // so both searches of toggle_centre are used.
    task.completed = archived;
    (archived ? task.archived : task.trashed) = view.app.today;
    view.app.view = archived ? ViewKind::Archive : ViewKind::Trash;
    // A copy of the whole plan, so the comparison after the click catches a change to whatever
    // part of it.
    const Plan before = view.app.model;
    view.show();
    view.click(toggle_centre(view));
    EXPECT_EQ(view.app.model, before) << archived;
    // The undo snapshot lives in the app and not in the plan, so the comparison above would miss
    // it.
    EXPECT_FALSE(view.app.undo) << archived;
  }
}

TEST_F(CompletionToggleTest, OnlyAToggleThatActsShowsHoverText) {
  struct Case {
    const char* name;
    ViewKind view;
    std::function<void(Task&, Date)> shape;
    bool hover_text;
  };
  const std::vector<Case> cases = {
      {"open", ViewKind::Today, [](Task& t, Date today) { t.start = today; }, true},
      {"archived", ViewKind::Archive, [](Task& t, Date today) { t.completed = true, t.archived = today; }, false},
      {"trashed", ViewKind::Trash, [](Task& t, Date today) { t.trashed = today; }, false},
  };
  for (const Case& c : cases) {
    CentralFrames view;
    c.shape(add_task(view.app.model, "Old"), view.app.today);
    view.app.view = c.view;
    view.show();
    view.move_to(toggle_centre(view));
    // The tooltip is read from a frame shown after the pointer has moved onto the toggle.
    view.show();
    EXPECT_EQ(view.shown_tooltip().has_value(), c.hover_text) << c.name;
  }
}

TEST_F(CompletionToggleTest, HoveringAHighTasksRingTurnsItToTheAccent) {
  CentralFrames view;
  // add_task returns a reference into the model, so the priority is set on the stored task itself.
  add_task(view.app.model, "Urgent", view.app.today).priority = Priority::High;
  view.app.view = ViewKind::Today;
  const auto ring_colour = [&] {
    for (const PaintedCircle& ring : view.painted().all<PaintedCircle>())
      if (ring.radius == 7.3f) return ring.stroke.color;
    ADD_FAILURE() << "no ring";
    return Color{};
  };
  view.show();
  EXPECT_EQ(ring_colour(), palette.danger);
  view.move_to(toggle_centre(view));
  // The ring's colour depends on the response of its own frame, so another frame is shown with the
  // pointer in place.
  view.show();
  EXPECT_EQ(ring_colour(), palette.accent);
}

TEST_F(CompletionToggleTest, CompletingArchivesAtOnceAndReopeningDoesNot) {
  CentralFrames view;
  // The id is kept rather than the reference, because the click below edits the plan that holds
  // the task.
  const RecordId id = add_task(view.app.model, "Post the letter", view.app.today).id;
  view.app.model.archive_immediately = true;
  view.app.view = ViewKind::Today;
  view.app.selected_task = id;
  view.show();
  view.click(toggle_centre(view));
  const Task* task = view.app.model.find_task(id);
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(task->completed);
  EXPECT_TRUE(task->archived);
  EXPECT_FALSE(view.app.selected_task);
  EXPECT_EQ(view.app.notice, "Task moved to archive");
  ASSERT_TRUE(view.app.undo);
  // The undo snapshot is the plan from before the click, in which the task is still open.
  EXPECT_FALSE(view.app.undo->find_task(id)->completed);

  // Reopening (here straight through the toggle's action) neither clears nor sets them.
  view.app.notice.reset();
  // Completing cleared the selection, so it is set again; otherwise the check that reopening keeps
  // it would prove nothing.
  view.app.selected_task = id;
  // `task` points into the plan being edited. The action copies the id and the completed state
  // before it starts, and since the state is completed, it reopens.
  toggle_task_completion(view.app, *task);
  EXPECT_FALSE(view.app.model.find_task(id)->completed);
  EXPECT_EQ(view.app.selected_task, id);
  EXPECT_FALSE(view.app.notice);
}

TEST_F(CompletionToggleTest, CompletingWithoutArchivingKeepsTheSelection) {
  CentralFrames view;
  const RecordId id = add_task(view.app.model, "Post the letter", view.app.today).id;
  view.app.model.archive_immediately = false;
  view.app.view = ViewKind::Today;
  view.app.selected_task = id;
  view.show();
  view.click(toggle_centre(view));
  EXPECT_TRUE(view.app.model.find_task(id)->completed);
  EXPECT_FALSE(view.app.model.find_task(id)->archived);
  // Completion alone must not drop the selection; only the archiving path resets it.
  EXPECT_EQ(view.app.selected_task, id);
  EXPECT_FALSE(view.app.notice);
}

TEST_F(CompletionToggleTest, NextOccurrenceWithoutAnIdentifierLeavesTheTaskOpen) {
  WorkspaceApp app;
  app.today = Date::ymd(2026, 12, 14);
  app.model.archive_immediately = false;
  Task& task = testing::add_task(app.model, "Stretch", app.today);
  // The repeat matters: completing a daily task calls for a next occurrence, which needs an
  // identifier of its own.
  task.repeat = Repeat::Daily;
  const RecordId occurrence_id = task.id;
  // The counter stands at the largest RecordId, so there is no identifier left for that
  // occurrence.
  app.model.next_id = std::numeric_limits<RecordId>::max();
  const Task* occurrence = app.model.find_task(occurrence_id);
  // Taken after the counter was moved, so the equality below also shows that the counter stayed
  // where it was.
  const Plan before = app.model;
  toggle_task_completion(app, *occurrence);
  EXPECT_EQ(app.model, before);
  EXPECT_FALSE(app.model.find_task(occurrence_id)->completed);
  EXPECT_EQ(app.notice, ids_exhausted_text());
  // A refused edit must not leave an undo step, since there is nothing to take back.
  EXPECT_FALSE(app.undo);
}

}  // namespace
}  // namespace planner::workspace
