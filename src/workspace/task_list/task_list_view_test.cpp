/*
 * Checks the list body at two levels: plan_for asks task_list_plan for its decisions, while
 * CentralFrames draws frames in which the tests look for painted text and fills. Both levels work
 * on the one WorkspaceApp inside view_, so tasks, projects and fold flags set through app() reach
 * the plan and the drawn frame alike. After a direct change to the application, show() has to run
 * before the painted result is read, or the test would still see the frame before the change.
 */
#include "workspace/task_list/task_list_view.h"

#include <gtest/gtest.h>

#include "workspace/app/set_view.h"
#include "workspace/central/testing/central_frames.h"
#include "workspace/components/task_row.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/planning/testing/task_ids.h"
#include "workspace/planning/view_tasks.h"
#include "workspace/theme/shared_palette.h"

namespace planner::workspace {
namespace {

using testing::add_task;
using testing::CentralFrames;

// Expected texts are the English ones and fills are compared with this palette's colours, so the
// fixture holds the language scope and the palette for the whole test.
class TaskListBodyTest : public ::testing::Test {
 protected:
  // The drawing code gets its colours from read_palette(), so the palette has to be published
  // before a frame is drawn.
  void SetUp() override { publish_palette(palette); }

  // Sets the application's view as well as passing it on, because list_empty_state takes the
  // subtitle from app.view and the rest from its argument. The view stays set after the call.
  TaskListPlan plan_for(const View& view) {
    view_.app.view = view;
    const TaskListSource source{app().model, app().today, app().search_text};
    if (view.kind() == ViewKind::Project) {
      ProjectViewTasks tasks = project_view_tasks(source, view.project());
      return task_list_plan(app(), view, tasks.tasks, tasks.archived);
    }
    return task_list_plan(app(), view, view_task_places(source, view), {});
  }
  WorkspaceApp& app() { return view_.app; }
  Date day(std::int64_t offset) const { return *view_.app.today.plus_days(offset); }

  const LanguageScope english_{Language::English};
  const Palette palette = build_palette(Appearance::Nord, Accent::Theme);
  CentralFrames view_;
};

TEST_F(TaskListBodyTest, EmptyToday) {
  const TaskListPlan plan = plan_for(View(ViewKind::Today));
  EXPECT_TRUE(plan.today_sections);
  EXPECT_TRUE(plan.overdue.empty());
  EXPECT_TRUE(plan.day_plan_card);
  EXPECT_EQ(plan.heading_count, 0u);
  ASSERT_TRUE(plan.empty);
  EXPECT_EQ(plan.empty->title, "No tasks today");
  EXPECT_EQ(plan.empty->subtitle, "Press Space or Ctrl+N to add a task");

  app().view = ViewKind::Today;
  view_.show();
  EXPECT_FALSE(view_.text("Overdue"));
  EXPECT_TRUE(view_.text("Today, 14 December"));
  EXPECT_TRUE(view_.text("No tasks today"));
  EXPECT_TRUE(view_.text("Press Space or Ctrl+N to add a task"));
}

// Both tasks start before today, so the split point reaches the end of the list: two overdue, a
// heading count of 0 and the empty state, although the list itself holds two tasks.
TEST_F(TaskListBodyTest, OnlyOverdueTasksWithTheGroupClosed) {
  add_task(app().model, "Pay the rent", day(-2));
  add_task(app().model, "Call the bank", day(-1));
  const TaskListPlan plan = plan_for(View(ViewKind::Today));
  EXPECT_EQ(plan.overdue.size(), 2u);
  EXPECT_EQ(plan.heading_count, 0u);
  EXPECT_TRUE(plan.empty);

  app().view = ViewKind::Today;
  app().task_list.overdue_open = false;
  view_.show();
  EXPECT_TRUE(view_.text("Overdue"));
  EXPECT_TRUE(view_.text("No tasks today"));
  EXPECT_FALSE(view_.text("Pay the rent"));
  // The click flips the flag at once; the row's title is looked up after another frame.
  view_.click(view_.centre_of("Overdue"));
  EXPECT_TRUE(app().task_list.overdue_open);
  view_.show();
  EXPECT_TRUE(view_.text("Pay the rent"));
}

TEST_F(TaskListBodyTest, HiddenDayPlanLeavesNoCardAndNoSpace) {
  add_task(app().model, "Water the plants", app().today);
  app().view = ViewKind::Today;
  view_.show();
  const float shown_heading = view_.text("Today, 14 December")->top_left.y;
  const auto card = [&] {
    for (const PaintedFilledRect& fill : view_.painted().all<PaintedFilledRect>())
      if (fill.fill == palette.surface) return true;
    return false;
  };
  // Shows that the fill search does find a drawn card, without which the later EXPECT_FALSE would
  // prove little.
  EXPECT_TRUE(card());

  app().model.disabled_features.insert(AppFeature::DaySchedule);
  EXPECT_FALSE(plan_for(View(ViewKind::Today)).day_plan_card);
  view_.show();
  EXPECT_FALSE(card());
  // Without the card the heading stands right under the header: no 12 points kept for it.
  const float hidden_heading = view_.text("Today, 14 December")->top_left.y;
  // Taking away a card of height h and the space below it lifts the heading by h + 12, which is
  // more than 12 for any card with a height.
  EXPECT_LT(hidden_heading, shown_heading - 12);
}

TEST_F(TaskListBodyTest, SearchEmptyStates) {
  add_task(app().model, "Buy bread");
  app().view = ViewKind::Search;
  struct Case {
    const char* text;
    const char* title;
  };
  // A blank search lists nothing (whatever the plan holds) and asks for a term.
  for (const Case& c : {Case{"", "Enter a search term"}, Case{" \t\u00a0", "Enter a search term"},
                        Case{"cheese", "No matching tasks"}}) {
    // The blank case mixes a space, a tab and a no-break space: trimming that knew only ASCII
    // blanks would leave text behind and choose "No matching tasks".
    app().search_text = c.text;
    view_.show();
    EXPECT_TRUE(view_.text(c.title)) << c.text;
    EXPECT_TRUE(view_.text("0 tasks")) << c.text;
    EXPECT_FALSE(view_.text("Buy bread")) << c.text;
    EXPECT_FALSE(view_.text("Press Space or Ctrl+N to add a task")) << c.text;
  }
  // Capitals against a title that has the word in lower case: the search has to ignore case to
  // find it.
  app().search_text = "BREAD";
  view_.show();
  EXPECT_TRUE(view_.text("Buy bread"));
  EXPECT_TRUE(view_.text("1 task"));
}

TEST_F(TaskListBodyTest, ParentLinkSwitchesViewsAndEndsTheBody) {
  const RecordId parent = *app().model.insert_project("Home", std::nullopt);
  const RecordId child = *app().model.insert_project("Kitchen", parent);
  add_task(app().model, "Fix the tap").project = child;
  const TaskListPlan plan = plan_for(View::project_view(child));
  ASSERT_TRUE(plan.parent_link);
  EXPECT_EQ(plan.parent_link->second, "\u2039  Home");
  EXPECT_TRUE(plan.project_space);

  app().view = View::project_view(child);
  view_.show();
  EXPECT_TRUE(view_.text("Fix the tap"));
  view_.click(view_.centre_of("\u2039  Home"));
  EXPECT_EQ(app().view, View::project_view(parent));
  // The frame of the click drew nothing of the body after the link.
  EXPECT_FALSE(view_.text("Fix the tap"));

  // A parent that no longer exists: no link, the space stays.
  app().model.projects.erase(app().model.projects.begin());
  // Home was inserted first, so erasing the first project removes it and leaves Kitchen with a
  // parent identifier that finds nothing.
  const TaskListPlan orphan = plan_for(View::project_view(child));
  EXPECT_FALSE(orphan.parent_link);
  EXPECT_TRUE(orphan.project_space);
}

TEST_F(TaskListBodyTest, ProjectListsArchivedTasksAndSubprojects) {
  const RecordId project = *app().model.insert_project("Home", std::nullopt);
  const RecordId sub = *app().model.insert_project("Kitchen", project);
  Task& old = add_task(app().model, "Old list", day(-30));
  old.project = project;
  old.completed = true;
  old.completed_on = day(-30);
  old.archived = day(-29);
  // This task belongs to the subproject, so Home has no open task of its own and still shows the
  // empty state.
  add_task(app().model, "Fix the tap").project = sub;
  app().view = View::project_view(project);
  view_.show();
  EXPECT_TRUE(view_.text("No tasks here yet"));
  EXPECT_TRUE(view_.text("Archived tasks"));
  EXPECT_FALSE(view_.text("Old list"));
  EXPECT_TRUE(view_.text("Subprojects"));
  EXPECT_TRUE(view_.text("Kitchen"));
  view_.click(view_.centre_of("Archived tasks"));
  EXPECT_TRUE(app().task_list.archived_open);
  view_.show();
  EXPECT_TRUE(view_.text("Old list"));

  // Switching views closes the Archived section again; the Overdue group keeps its state.
  app().task_list.overdue_open = true;
  // Here the switch comes from a click on a subproject's row. Both flags are true before it, so
  // the checks below can tell the one that is reset from the one that is kept.
  view_.click(view_.centre_of("Kitchen"));
  EXPECT_EQ(app().view, View::project_view(sub));
  EXPECT_FALSE(app().task_list.archived_open);
  EXPECT_TRUE(app().task_list.overdue_open);
}

TEST_F(TaskListBodyTest, RowIsHighlightedOnlyInSelectMode) {
  const RecordId id = add_task(app().model, "Read the letter").id;
  app().view = ViewKind::Inbox;
  app().selected_task = id;
  const auto highlighted = [&] {
    for (const PaintedFilledRect& fill : view_.painted().all<PaintedFilledRect>())
      if (fill.fill == palette.accent_soft) return true;
    return false;
  };
  struct Case {
    float screen;
    bool details;
    bool expected;
  };
  // Width and details both matter: with details visible the highlight is there at 680 and gone at
  // 679, and at 1366 it is gone once details are hidden.
  for (const Case& c :
       {Case{1366, true, true}, Case{680, true, true}, Case{679, true, false}, Case{1366, false, false}}) {
    view_.resize({c.screen, 600});
    app().details_visible = c.details;
    view_.show();
    EXPECT_EQ(highlighted(), c.expected) << c.screen << " " << c.details;
  }
  EXPECT_EQ(task_row_fill(palette, true, false, true), palette.fill_subtle);
  EXPECT_EQ(task_row_fill(palette, false, true, false), kTransparent);
}

}  // namespace
}  // namespace planner::workspace
