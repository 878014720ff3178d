/*
 * Checks which actions a task offers in each state and what running one does to the plan, the undo
 * snapshot, the selection, the notice and the editor. The table tests shape a new plan for each
 * case and call offered_task_actions or run_task_action directly, while the last test reaches the
 * same actions through drawn frames and clicks. The fixture owns the app that run_task_action
 * changes in place, so a loop over it clears the state it checks before each pass.
 */
#include "workspace/components/task_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "workspace/central/testing/central_frames.h"
#include "workspace/components/undo.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"

namespace planner::workspace {
namespace {

using testing::add_task;
using testing::CentralFrames;
using A = TaskAction;

// The trash and archive dates written by run_task_action are compared with this date, so it has to
// be the day the app in CentralFrames takes for today.
const Date kToday = Date::ymd(2026, 12, 14);

// Counts from kToday, negative for the past: day(-3) is 11 December 2026. The result of plus_days
// is dereferenced at once, so the offset must lead to a date it can represent.
Date day(std::int64_t offset) { return *kToday.plus_days(offset); }

class TaskActionsTest : public ::testing::Test {
 protected:
  // The palette is published before a test draws its first frame. The Inbox is chosen because the
  // row menu test adds its task without a date and expects to find its row on screen.
  void SetUp() override {
    publish_palette(build_palette(Appearance::Nord, Accent::Theme));
    app().view = ViewKind::Inbox;
  }
  WorkspaceApp& app() { return view.app; }
  // The reference points into the plan's task vector and holds only until that vector grows or
  // shrinks. A missing title records a failure but does not stop the test, so the first task is
  // returned to go on with, which needs a plan that is not empty.
  Task& task_named(const std::string& title) {
    for (Task& task : app().model.tasks)
      if (task.title == title) return task;
    ADD_FAILURE() << "no task " << title;
    return app().model.tasks.front();
  }

  // Declared before the view, so English is already in force while CentralFrames is constructed
  // and until after it is destroyed.
  const LanguageScope english{Language::English};
  CentralFrames view;
};

// The lists are compared as vectors, so the order of the actions is checked along with their
// presence.
TEST_F(TaskActionsTest, OffersFollowTheTaskState) {
  struct Case {
    const char* name;
    std::function<void(Plan&, Task&)> shape;
    std::vector<TaskAction> offered;
  };
  // Adds a daily template dated a week back and links the task to it as today's occurrence. The
  // series_shape callback runs on the template afterwards, so a case can spoil one property, such
  // as trashing it, and leave the link intact. The task is written after add_task has grown the
  // plan, so its reference must survive that.
  const auto template_in = [](Plan& plan, Task& task, const std::function<void(Task&)>& series_shape) {
    Task& series = add_task(plan, "Template", day(-7));
    series.repeat = Repeat::Daily;
    series.repeat_template = true;
    series_shape(series);
    task.series_id = series.id;
    task.series_date = kToday;
  };
  const std::vector<Case> cases = {
      {"an open task", [](Plan&, Task&) {}, {A::Open, A::StartFocus, A::MoveToArchive, A::MoveToTrash}},
      {"trashed", [](Plan&, Task& t) { t.trashed = kToday; }, {A::Restore, A::DeletePermanently}},
      {"trashed and archived",
       [](Plan&, Task& t) {
         // The trash wins over the archive: with both dates set the list is the same as for a task
         // that is only trashed, without Open.
         t.trashed = kToday;
         t.archived = kToday;
       },
       {A::Restore, A::DeletePermanently}},
      {"a trashed occurrence of a live template",
       [&](Plan& plan, Task& t) {
         // A live template adds nothing here: OpenRepeatTemplate is offered for open and archived
         // occurrences but not for trashed ones.
         template_in(plan, t, [](Task&) {});
         t.trashed = kToday;
       },
       {A::Restore, A::DeletePermanently}},
      {"archived", [](Plan&, Task& t) { t.archived = kToday; }, {A::Restore, A::Open, A::MoveToTrash}},
      {"an archived completed event",
       [](Plan&, Task& t) {
         // Differs from the plain archived case by losing Restore: an event that is both completed
         // and archived can only be opened or trashed.
         t.event = true;
         t.completed = true;
         t.archived = kToday;
       },
       {A::Open, A::MoveToTrash}},
      {"an open event",
       [](Plan&, Task& t) { t.event = true; },
       {A::Open, A::StartFocus, A::MoveToArchive, A::MoveToTrash}},
      {"completed, not archived",
       [](Plan&, Task& t) { t.completed = true; },
       {A::Open, A::MoveToArchive, A::MoveToTrash}},
      {"an occurrence of a live template",
       [&](Plan& plan, Task& t) { template_in(plan, t, [](Task&) {}); },
       {A::Open, A::OpenRepeatTemplate, A::StartFocus, A::MoveToArchive, A::MoveToTrash}},
      {"an archived occurrence of a live template",
       [&](Plan& plan, Task& t) {
         template_in(plan, t, [](Task&) {});
         t.archived = kToday;
       },
       {A::Restore, A::Open, A::OpenRepeatTemplate, A::MoveToTrash}},
      {"an occurrence whose template is trashed",
       [&](Plan& plan, Task& t) { template_in(plan, t, [](Task& s) { s.trashed = kToday; }); },
       {A::Open, A::StartFocus, A::MoveToArchive, A::MoveToTrash}},
      {"an occurrence whose template is archived",
       [&](Plan& plan, Task& t) { template_in(plan, t, [](Task& s) { s.archived = kToday; }); },
       {A::Open, A::StartFocus, A::MoveToArchive, A::MoveToTrash}},
      {"an occurrence whose series task is no template",
       [&](Plan& plan, Task& t) { template_in(plan, t, [](Task& s) { s.repeat_template = false; }); },
       {A::Open, A::StartFocus, A::MoveToArchive, A::MoveToTrash}},
      {"an occurrence whose template is gone",
       [](Plan&, Task& t) {
         // No task in this plan has the identifier 999, so the link leads nowhere and the task is
         // treated like an ordinary open one.
         t.series_id = 999;
         t.series_date = kToday;
       },
       {A::Open, A::StartFocus, A::MoveToArchive, A::MoveToTrash}},
      {"a series identifier without a series date",
       [&](Plan& plan, Task& t) {
         template_in(plan, t, [](Task&) {});
         // The identifier still names a live template, but both halves of the link are needed
         // before the template can be opened from the task.
         t.series_date.reset();
       },
       {A::Open, A::StartFocus, A::MoveToArchive, A::MoveToTrash}},
      {"a repeat template",
       [](Plan&, Task& t) {
         // The template itself cannot be focused on, and it gets no OpenRepeatTemplate, since it
         // is opened with plain Open.
         t.repeat = Repeat::Daily;
         t.repeat_template = true;
       },
       {A::Open, A::MoveToArchive, A::MoveToTrash}},
      {"the focus timer hidden",
       [](Plan& plan, Task&) { plan.set_feature_enabled(AppFeature::FocusTimer, false); },
       {A::Open, A::MoveToArchive, A::MoveToTrash}},
  };
  for (const Case& c : cases) {
    Plan plan;
    // Room for the template, so that the subject's reference outlives its addition.
    plan.tasks.reserve(4);
    // Only the identifier is kept, and the task is looked up again for the comparison, after the
    // shape has had its chance to add a template.
    const RecordId id = add_task(plan, "Subject", kToday).id;
    c.shape(plan, *plan.find_task(id));
    EXPECT_EQ(offered_task_actions(plan, *plan.find_task(id)), c.offered) << c.name;
  }
}

// Each pair holds the Russian text first and the English one second.
TEST_F(TaskActionsTest, LabelsInBothLanguages) {
  const std::vector<std::pair<TaskAction, std::pair<std::string, std::string>>> labels = {
      {A::Restore, {"Восстановить", "Restore"}},
      {A::DeletePermanently, {"Удалить окончательно", "Delete permanently"}},
      {A::Open, {"Открыть", "Open"}},
      {A::OpenRepeatTemplate, {"Открыть шаблон повтора", "Open repeat template"}},
      {A::StartFocus, {"Начать фокус", "Start focus session"}},
      {A::MoveToArchive, {"В архив", "Move to archive"}},
      {A::MoveToTrash, {"В корзину", "Move to trash"}},
  };
  for (const auto& [action, texts] : labels) {
    EXPECT_EQ(task_action_label(action), texts.second);
    // Ends with the loop body, so the next pass checks its English label under the fixture's
    // language again.
    const LanguageScope russian{Language::Russian};
    EXPECT_EQ(task_action_label(action), texts.first);
  }
}

// Each case shapes one task, selects it and runs the action. The snapshot must equal the plan as
// it was just before the run.
TEST_F(TaskActionsTest, EditsTakeTheSnapshotChangeThePlanAndSetTheSelection) {
  struct Case {
    TaskAction action;
    std::function<void(Task&)> shape;
    std::function<void(const Task&)> check;
    // Moving to the trash leaves the task selected, while archiving and restoring clear the
    // selection.
    bool keeps_selection;
  };
  const std::vector<Case> cases = {
      {A::MoveToTrash, [](Task&) {}, [](const Task& t) { EXPECT_EQ(t.trashed, kToday); }, true},
      {A::MoveToArchive, [](Task&) {}, [](const Task& t) { EXPECT_EQ(t.archived, kToday); }, false},
      // Out of the trash only: it is archived and completed again.
      {A::Restore,
       [](Task& t) {
         // Trashed on 13 December, archived on the 11th: the restored task must still carry the
         // 11th and not a new archive date of today.
         t.trashed = day(-1);
         t.archived = day(-3);
         t.completed = true;
       },
       [](const Task& t) {
         EXPECT_FALSE(t.trashed);
         EXPECT_EQ(t.archived, day(-3));
         EXPECT_TRUE(t.completed);
       },
       false},
      {A::Restore, [](Task& t) { t.archived = day(-3); }, [](const Task& t) { EXPECT_FALSE(t.archived); }, false},
  };
  for (const Case& c : cases) {
    // Without clearing both, a snapshot left by the previous case could satisfy the check that one
    // was taken.
    app().model = Plan{};
    app().undo.reset();
    const RecordId id = add_task(app().model, "Subject", kToday).id;
    c.shape(*app().model.find_task(id));
    // Copied after the shape has run, so the comparison covers the trash or archive dates the case
    // started with.
    const Plan before = app().model;
    app().selected_task = id;
    run_task_action(app(), *app().model.find_task(id), c.action);
    // Names the action in failures raised inside the check callbacks too, which have no access to
    // the case.
    SCOPED_TRACE(task_action_label(c.action));
    // Stops the test here when there is no snapshot, because the next line dereferences it.
    ASSERT_TRUE(app().undo);
    EXPECT_EQ(*app().undo, before);
    c.check(*app().model.find_task(id));
    EXPECT_EQ(app().selected_task.has_value(), c.keeps_selection);
  }
}

// The daily series is saved as if on 11 December and archived on the 14th. The occurrences of the
// 11th, 12th and 13th stay as history, and none dated the 14th or later may remain.
TEST_F(TaskActionsTest, ArchivingATemplatePrunesItsOccurrencesFromToday) {
  Task series;
  series.title = "Water the plants";
  series.start = day(-3);
  series.repeat = Repeat::Daily;
  ASSERT_TRUE(app().model.save_task(series, day(-3)).ok());
  const Task& stored = task_named("Water the plants");
  ASSERT_TRUE(stored.repeat_template);
  // Copied out because archiving removes tasks from the vector that the stored reference points
  // into. The action below gets its own copy of the task for the same reason.
  const RecordId id = stored.id;
  run_task_action(app(), Task(stored), A::MoveToArchive);
  EXPECT_EQ(app().model.find_task(id)->archived, kToday);
  std::vector<Date> left;
  for (const Task& task : app().model.tasks)
    if (task.series_id == id && task.series_date) left.push_back(*task.series_date);
  EXPECT_EQ(left, (std::vector<Date>{day(-3), day(-2), day(-1)}));
}

// The plan holds one task and 77 is not its identifier, so the edit finds nothing to change. The
// snapshot is taken all the same.
TEST_F(TaskActionsTest, AGoneTaskStillTakesTheSnapshotAndChangesNothing) {
  add_task(app().model, "Stays", kToday);
  Task gone;
  gone.id = 77;
  const Plan before = app().model;
  for (TaskAction action : {A::Restore, A::MoveToArchive, A::MoveToTrash}) {
    // Cleared on each pass, so that the snapshot found afterwards was taken by this very action.
    app().undo.reset();
    run_task_action(app(), gone, action);
    EXPECT_EQ(app().model, before) << task_action_label(action);
    EXPECT_TRUE(app().undo) << task_action_label(action);
  }
}

// The action only records the task as the purge candidate. The plan stays as it was, and since
// nothing is edited yet, no new snapshot is taken.
TEST_F(TaskActionsTest, DeletePermanentlyOnlyAsks) {
  const RecordId id = add_task(app().model, "Old", kToday).id;
  app().model.find_task(id)->trashed = kToday;
  const Plan before = app().model;
  const Plan earlier = Plan{};
  // An empty plan differs from the current one, so an action that wrongly took a snapshot would be
  // caught by the last comparison.
  app().undo = keep_plan(earlier);
  run_task_action(app(), *app().model.find_task(id), A::DeletePermanently);
  EXPECT_EQ(app().purge_candidate, id);
  EXPECT_EQ(app().model, before);
  ASSERT_TRUE(app().undo);
  EXPECT_EQ(*app().undo, earlier);
}

// A notice is recognised by its text in the current language, so one left over from the other
// language stays.
TEST_F(TaskActionsTest, OnlyThisLanguagesArchiveNoticeIsCleared) {
  const RecordId id = add_task(app().model, "Subject", kToday).id;
  std::string russian_notice;
  {
    // The scope is closed before the action runs: only the text is Russian, while the action works
    // in English.
    const LanguageScope russian{Language::Russian};
    russian_notice = archive_notice_text();
  }
  app().notice = russian_notice;
  run_task_action(app(), *app().model.find_task(id), A::MoveToTrash);
  EXPECT_EQ(app().notice, russian_notice);

  app().notice = archive_notice_text();
  // The task is in the trash by now, so it is restored. The notice is in the current language this
  // time and is cleared.
  run_task_action(app(), *app().model.find_task(id), A::Restore);
  EXPECT_FALSE(app().notice);
}

// Opening a task or its template and starting focus are not edits of the plan, so the undo slot
// must still be empty after all three.
TEST_F(TaskActionsTest, OpeningFillsTheEditorAndFocusSwitchesViewWithoutStarting) {
  Plan& plan = app().model;
  Task& series = add_task(plan, "Template", day(-7));
  series.repeat = Repeat::Daily;
  series.repeat_template = true;
  // Taken before the next add_task, which may move the tasks and leave the series reference
  // dangling.
  const RecordId series_id = series.id;
  Task& occurrence = add_task(plan, "Occurrence", kToday);
  occurrence.series_id = series_id;
  occurrence.series_date = kToday;
  const RecordId id = occurrence.id;

  run_task_action(app(), *plan.find_task(id), A::Open);
  EXPECT_EQ(app().editing_task, id);
  ASSERT_TRUE(app().editor);
  run_task_action(app(), *plan.find_task(id), A::OpenRepeatTemplate);
  EXPECT_EQ(app().editing_task, series_id);
  EXPECT_TRUE(app().editor);

  // Kept for comparison: StartFocus picks the task and switches to the timer view, but the timer's
  // own state must not change.
  const FocusTimer timer = app().focus_timer;
  run_task_action(app(), *plan.find_task(id), A::StartFocus);
  EXPECT_EQ(app().timer_task, id);
  EXPECT_EQ(app().view, View(ViewKind::Timer));
  EXPECT_EQ(app().focus_timer, timer);
  EXPECT_FALSE(app().undo);
}

TEST_F(TaskActionsTest, RowMenusListTheActionsAndActOnAClick) {
  const RecordId id = add_task(app().model, "Read the letter").id;
  // The accessibility entries come from a drawn frame, so one is shown before a label is looked up
  // and another after each click that opens or closes a menu.
  view.show();
  // The row's "Task actions" button: a popup at least 220 wide.
  const AccessEntry* button = view.accessibility().find_label("Task actions");
  ASSERT_TRUE(button);
  view.click(button->rect.center());
  view.show();
  const AccessEntry* trash = view.accessibility().find_label("Move to trash");
  ASSERT_TRUE(trash);
  EXPECT_GE(trash->rect.width(), 220);
  const AccessEntry* open = view.accessibility().find_label("Open");
  ASSERT_TRUE(open);
  // Entries share their left edge and width whatever their label's length, and Open stands above
  // Move to trash as in the offered order.
  EXPECT_EQ(open->rect.min.x, trash->rect.min.x);
  EXPECT_EQ(open->rect.width(), trash->rect.width());
  EXPECT_LT(open->rect.min.y, trash->rect.min.y);

  // The title's context menu acts on the task and closes.
  view.click({5, 760});
  view.secondary_click(view.centre_of("Read the letter"));
  view.show();
  const AccessEntry* archive = view.accessibility().find_label("Move to archive");
  ASSERT_TRUE(archive);
  view.click(archive->rect.center());
  EXPECT_EQ(app().model.find_task(id)->archived, kToday);
  view.show();
  EXPECT_FALSE(view.accessibility().find_label("Move to archive"));
}

}  // namespace
}  // namespace planner::workspace
