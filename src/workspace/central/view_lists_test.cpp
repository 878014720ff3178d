#include "workspace/central/view_lists.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/navigation/features.h"
#include "workspace/app/set_view.h"
#include "workspace/central/testing/central_frames.h"
#include "workspace/components/navigation_row.h"
#include "workspace/components/plan_edit.h"
#include "workspace/components/undo.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/planning/view_title.h"
#include "workspace/testing/connected_app.h"
#include "workspace/theme/shared_palette.h"

namespace planner::workspace {
namespace {

using testing::add_task;
using testing::CentralFrames;

// The titles of the listed tasks as a row finds them in `plan` ("(gone)" for one it does not).
std::vector<std::string> titles(const Plan& plan, const std::vector<ListedTask>& tasks) {
  std::vector<std::string> out;
  for (const ListedTask& task : tasks) {
    const Task* found = find_listed(plan, task);
    out.push_back(found ? found->title : "(gone)");
  }
  return out;
}

// The rows of the current view's list as the central view gets them this frame.
std::vector<std::string> listed(WorkspaceApp& app) {
  return titles(app.model, current_view_lists(app, app.view)->body->tasks);
}

class ViewListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    publish_palette(build_palette(Appearance::Nord, Accent::Theme));
    plants_ = add_task(app().model, "Water the plants", today()).id;
    add_task(app().model, "Buy bread", *today().succ());
    app().view = ViewKind::Today;
  }
  WorkspaceApp& app() { return view_.app; }
  Date today() { return view_.app.today; }

  // A change made the way the window makes one.
  void edit(const std::function<void(Plan&)>& change) {
    (void)apply_edit(app(), [&](PlanEdit& plan_edit) {
      change(plan_edit.write());
      return EditResult::Changed;
    });
  }

  const LanguageScope english_{Language::English};
  CentralFrames view_;
  RecordId plants_ = 0;
};

TEST_F(ViewListsTest, TheListFollowsEveryChangeOfWhatItIsBuiltFrom) {
  EXPECT_EQ(listed(app()), std::vector<std::string>{"Water the plants"});
  EXPECT_EQ(navigation_count(app(), View(ViewKind::Today)), 1u);

  // An edit, then its undo.
  edit([&](Plan& plan) { plan.find_task(plants_)->title = "Water the garden"; });
  EXPECT_EQ(listed(app()), std::vector<std::string>{"Water the garden"});
  view_.show();
  EXPECT_TRUE(view_.text("Water the garden"));
  EXPECT_FALSE(view_.text("Water the plants"));
  undo_last_change(app());
  EXPECT_EQ(listed(app()), std::vector<std::string>{"Water the plants"});

  // A task added and one trashed: the list and the sidebar's count follow both.
  edit([&](Plan& plan) { add_task(plan, "Call the bank", today()); });
  EXPECT_EQ(listed(app()), (std::vector<std::string>{"Water the plants", "Call the bank"}));
  EXPECT_EQ(navigation_count(app(), View(ViewKind::Today)), 2u);
  edit([&](Plan& plan) { plan.tasks.back().trashed = today(); });
  EXPECT_EQ(listed(app()), std::vector<std::string>{"Water the plants"});
  EXPECT_EQ(navigation_count(app(), View(ViewKind::Today)), 1u);

  // Past midnight yesterday's task is overdue and tomorrow's is today's.
  app().today = *today().succ();
  const std::shared_ptr<const ViewLists> next_day = current_view_lists(app(), app().view);
  EXPECT_EQ(titles(app().model, next_day->body->overdue), std::vector<std::string>{"Water the plants"});
  EXPECT_EQ(titles(app().model, next_day->body->tasks), std::vector<std::string>{"Buy bread"});
  EXPECT_EQ(next_day->body->heading_label, "Today, 15 December");
  EXPECT_EQ(navigation_count(app(), View(ViewKind::Today)), 2u);

  // A setting of the plan: the day plan card leaves the Today list.
  EXPECT_TRUE(next_day->body->day_plan_card);
  edit([&](Plan& plan) { plan.set_feature_enabled(AppFeature::DaySchedule, false); });
  EXPECT_FALSE(current_view_lists(app(), app().view)->body->day_plan_card);
}

TEST_F(ViewListsTest, ASwitchOfViewsSearchTextOrLanguageListsAnew) {
  EXPECT_EQ(listed(app()), std::vector<std::string>{"Water the plants"});
  set_view(app(), View(ViewKind::Search));
  EXPECT_TRUE(listed(app()).empty());
  EXPECT_EQ(current_view_lists(app(), app().view)->body->empty->title, "Enter a search term");

  struct Case {
    std::string search;
    std::vector<std::string> listed;
  };
  for (const Case& step : {Case{"BREAD", {"Buy bread"}}, Case{"water", {"Water the plants"}}, Case{"zzz", {}}}) {
    app().search_text = step.search;
    EXPECT_EQ(listed(app()), step.listed) << step.search;
  }
  EXPECT_EQ(current_view_lists(app(), app().view)->body->empty->title, "No matching tasks");
  {
    const LanguageScope russian(Language::Russian);
    EXPECT_EQ(current_view_lists(app(), app().view)->body->empty->title, "Задачи не найдены");
  }

  set_view(app(), View(ViewKind::Today));
  EXPECT_EQ(listed(app()), std::vector<std::string>{"Water the plants"});
  view_.show();
  EXPECT_TRUE(view_.text("Water the plants"));
  EXPECT_FALSE(view_.text("No matching tasks"));
}

// The lowered texts a search looks in are kept between queries: every way the plan changes
// (an edit, a plan replaced from outside with as many tasks, a task added in place) must
// search the new texts, never the ones kept from before.
TEST_F(ViewListsTest, SearchFindsTheTextsOfThePlanAsItIsNow) {
  set_view(app(), View(ViewKind::Search));
  struct Step {
    std::string change;
    std::function<void()> apply;
    std::string search;
    std::vector<std::string> listed;
  };
  const std::vector<Step> steps{
      {"none", [] {}, "PLANTS", {"Water the plants"}},
      {"none", [] {}, "water", {"Water the plants"}},
      {"an edit", [&] { edit([&](Plan& plan) { plan.find_task(plants_)->title = "Feed the cat"; }); }, "plants", {}},
      {"none", [] {}, "Cat", {"Feed the cat"}},
      {"a plan from outside",
       [&] {
         Plan read = app().model;
         read.find_task(plants_)->description = "Ёлка";
         read.find_task(plants_)->title = "Ring Anna";
         replace_visible_model(app(), std::move(read));
       },
       "cat",
       {}},
      {"none", [] {}, "anna ЁЛКА", {"Ring Anna"}},
      {"a task added in place",
       [&] { add_task(app().model, "Ring Boris", today()); },
       "ring",
       {"Ring Anna", "Ring Boris"}},
  };
  for (const Step& step : steps) {
    step.apply();
    app().search_text = step.search;
    EXPECT_EQ(listed(app()), step.listed) << "after " << step.change << ", searching " << step.search;
  }
}

TEST_F(ViewListsTest, ListsAreKeptUntilAnInputChangesAndAHeldOneFindsItsTasksAfterAnEdit) {
  const std::shared_ptr<const ViewLists> held = current_view_lists(app(), app().view);
  view_.show();
  EXPECT_EQ(current_view_lists(app(), app().view).get(), held.get()) << "nothing changed: the kept lists serve";

  // An edit in the middle of a frame rebuilds the lists for whoever asks next; the frame's
  // own rows find their tasks where the edit moved them, and skip those it removed.
  edit([&](Plan& plan) {
    Task first;
    first.id = 900;
    first.title = "Put in front";
    plan.tasks.insert(plan.tasks.begin(), first);
  });
  EXPECT_EQ(titles(app().model, held->body->tasks), std::vector<std::string>{"Water the plants"});
  edit([&](Plan& plan) { plan.tasks.clear(); });
  EXPECT_EQ(titles(app().model, held->body->tasks), std::vector<std::string>{"(gone)"});
  EXPECT_TRUE(listed(app()).empty());

  // Even a task added in place without a submission is never missed.
  add_task(app().model, "Added in place", today());
  EXPECT_EQ(listed(app()), std::vector<std::string>{"Added in place"});
}

// Lists of a plan that was replaced are not kept beside the new plan's: a frame that holds
// them is their last owner.
TEST_F(ViewListsTest, AChangedPlanReleasesTheListsBuiltOnTheOneBefore) {
  for (const View& view : {View(ViewKind::Today), View(ViewKind::Search)}) {
    set_view(app(), view);
    app().search_text = "water";
    const std::shared_ptr<const ViewLists> held = current_view_lists(app(), app().view);
    replace_visible_model(app(), Plan(app().model));
    EXPECT_EQ(held.use_count(), 1) << view_diagnostic(view);
    EXPECT_NE(current_view_lists(app(), app().view).get(), held.get()) << view_diagnostic(view);
  }
}

// The Board's cards are gathered once per plan, each under its own column, and follow a move.
TEST_F(ViewListsTest, TheBoardsColumnsHoldTheirCardsAndFollowAMove) {
  app().model.board_columns.push_back({77, "Waiting"});
  app().view = ViewKind::Board;
  const auto column_titles = [&](const BoardLists& board) {
    std::vector<std::vector<std::string>> out;
    for (const std::vector<std::size_t>& cards : board.column_tasks) {
      out.emplace_back();
      for (const std::size_t position : cards)
        out.back().push_back(find_listed(app().model, board.tasks[position])->title);
    }
    return out;
  };
  const std::shared_ptr<const ViewLists> before = current_view_lists(app(), app().view);
  ASSERT_TRUE(before->board);
  ASSERT_EQ(before->board->columns.size(), 4u);
  EXPECT_EQ(before->board->columns[2].name, "Waiting");
  EXPECT_EQ(column_titles(*before->board),
            (std::vector<std::vector<std::string>>{{"Water the plants", "Buy bread"}, {}, {}, {}}));
  view_.show();
  EXPECT_EQ(current_view_lists(app(), app().view).get(), before.get()) << "a frame builds no board lists";

  edit([&](Plan& plan) {
    ASSERT_EQ(plan.move_on_board(plants_, BoardColumn::custom_column(77), std::nullopt, today()),
              BoardMoveResult::Moved);
  });
  EXPECT_EQ(column_titles(*current_view_lists(app(), app().view)->board),
            (std::vector<std::vector<std::string>>{{"Buy bread"}, {}, {"Water the plants"}, {}}));
}

// The owner's plan changed by another client reaches the lists once the window reads it.
class ViewListsAtOwnerTest : public ConnectedAppTest {};

TEST_F(ViewListsAtOwnerTest, AChangeReadFromTheOwnerIsListed) {
  const LanguageScope english(Language::English);
  app.view = ViewKind::Today;
  EXPECT_TRUE(listed(app).empty());
  EXPECT_EQ(navigation_count(app, View(ViewKind::Today)), 0u);

  ASSERT_TRUE(change_elsewhere([&](Plan& plan) { add_task(plan, "From the phone", app.today); }));
  ASSERT_TRUE(frames_until([&] { return listed(app) == std::vector<std::string>{"From the phone"}; }));
  EXPECT_EQ(navigation_count(app, View(ViewKind::Today)), 1u);

  ASSERT_TRUE(change_elsewhere([&](Plan& plan) { plan.tasks.front().title = "Renamed on the phone"; }));
  EXPECT_TRUE(frames_until([&] { return listed(app) == std::vector<std::string>{"Renamed on the phone"}; }));
}

}  // namespace
}  // namespace planner::workspace
