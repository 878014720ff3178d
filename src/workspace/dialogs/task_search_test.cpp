/*
 * Tests the day's task search on two levels, plus the entries of two picker lists. The first
 * fixture calls the candidate, title and caption functions directly on a small plan; the second
 * drives the whole workspace through headless frames, typing and clicking as a user would. Both
 * fix the day at 14 December 2026 and the language at English, as the expected texts and dates
 * depend on them.
 */
#include "workspace/dialogs/task_search.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "workspace/components/picker_lists.h"
#include "workspace/frame/testing/frame_driver.h"
#include "workspace/planning/testing/language_scope.h"

namespace planner::workspace {
namespace {

const Date kDay = Date::ymd(2026, 12, 14);

class TaskSearchTest : public ::testing::Test {
 protected:
  // Looks the task up again by id to set its due date, and returns the id because a later add may
  // move the tasks in memory.
  RecordId add(const std::string& title, std::optional<Date> start = std::nullopt,
               std::optional<Date> due = std::nullopt) {
    const RecordId id = *plan.add_task(title, std::nullopt, start, false);
    plan.find_task(id)->due = due;
    return id;
  }
  // The candidates, the same whether each task is lowered as it is looked at or the plan's
  // lowered texts are looked up.
  std::vector<RecordId> found(const std::string& query) const {
    const LoweredSearchTexts lowered(plan.tasks);
    std::vector<RecordId> ids;
    std::vector<RecordId> kept_ids;
    for (const Task* task : task_search_candidates(plan, TaskSearch{query, kDay, false})) ids.push_back(task->id);
    for (const Task* task : task_search_candidates(plan, TaskSearch{query, kDay, false}, &lowered))
      kept_ids.push_back(task->id);
    // Fails in whichever test runs the query, naming the query, when the two ways of matching
    // disagree in content or order.
    EXPECT_EQ(ids, kept_ids) << query;
    return ids;
  }

  LanguageScope english{Language::English};
  Plan plan;
};

TEST_F(TaskSearchTest, OnlyTasksThatMovingOntoTheDayWouldChangeAreOffered) {
  // Around the 14th, a task already starting that day is left out, as moving it would change
  // nothing. A deadline on the 13th rules a task out, while one on the 14th still fits.
  const RecordId on_day = add("On the day", kDay);
  const RecordId day_before = add("Day before", Date::ymd(2026, 12, 13), Date::ymd(2026, 12, 16));
  const RecordId due_before = add("Due before", std::nullopt, Date::ymd(2026, 12, 13));
  const RecordId due_on_day = add("Due on the day", std::nullopt, kDay);
  const RecordId done = add("Done");
  plan.find_task(done)->completed = true;
  const RecordId trashed = add("Trashed");
  plan.find_task(trashed)->trashed = kDay;

  const std::vector<RecordId> ids = found("");
  // The undated task leads although it was added after the dated one.
  EXPECT_EQ(ids, (std::vector<RecordId>{due_on_day, day_before}));
  (void)on_day;
  (void)due_before;
}

TEST_F(TaskSearchTest, QueriesMatchEveryWordInAnyCaseAndUndatedTasksComeFirst) {
  const RecordId dated_early = add("Отчёт за квартал", Date::ymd(2026, 12, 1));
  const RecordId undated_late = add("квартальный отчёт");
  const RecordId undated_early = add("Other");
  // The two words sit in different fields, one in the description and one in a tag, and neither in
  // the title, so a match proves that the fields are searched together.
  plan.find_task(undated_early)->description = "отчёт";
  plan.find_task(undated_early)->tags = {"квартал"};
  const RecordId only_one_word = add("Отчёт");
  std::swap(plan.tasks[1], plan.tasks[2]);  // plan order is not the order of the list

  // The two undated tasks now stand in the plan in the reverse of the order they were added; the
  // expected list has them by identifier again. The task holding only one of the words is missing.
  EXPECT_EQ(found("ОТЧЁТ КВАРТАЛ"), (std::vector<RecordId>{undated_late, undated_early, dated_early}));
  EXPECT_EQ(found("").size(), 4u);
  // Matches the title with the longer word "квартальный" too, so a query word may be just a part
  // of a word; the task titled "Отчёт" is the one left out.
  EXPECT_EQ(found("квартал").size(), 3u);
  (void)only_one_word;
}

TEST_F(TaskSearchTest, TitleAndCaption) {
  EXPECT_EQ(task_search_title(kDay), "Schedule for 14 December");
  {
    // Lives only in this block; the captions below expect English again once it has ended.
    LanguageScope russian{Language::Russian};
    EXPECT_EQ(task_search_title(kDay), "Запланировать на 14 декабря");
  }
  const RecordId id = add("Plan", Date::ymd(2026, 3, 2));
  EXPECT_EQ(task_search_caption(plan, *plan.find_task(id)), "Inbox · 2 March");
  // No project has this id, so the caption has to fall back to the Inbox name.
  plan.find_task(id)->project = 404;
  plan.find_task(id)->start.reset();
  EXPECT_EQ(task_search_caption(plan, *plan.find_task(id)), "Inbox");
  const RecordId project = *plan.add_project("Home");
  plan.find_task(id)->project = project;
  EXPECT_EQ(task_search_caption(plan, *plan.find_task(id)), "Home");
}

TEST(PickerLists, InterfaceSizesAndBottomBarShortcuts) {
  LanguageScope english{Language::English};
  std::vector<std::uint16_t> sizes;
  for (const auto& entry : interface_size_entries()) sizes.push_back(entry.value);
  EXPECT_EQ(sizes, (std::vector<std::uint16_t>{80, 90, 100, 110, 120, 130}));
  EXPECT_EQ(interface_size_entries().front().label, "80%");

  Plan plan;
  EXPECT_EQ(bottom_bar_entries(plan).size(), 10u);
  EXPECT_EQ(bottom_bar_entries(plan).front().label, "Today");
  // Ten entries less these seven features leave three, which the check below expects to stay in
  // their order.
  for (AppFeature hidden : {AppFeature::Planner, AppFeature::Upcoming, AppFeature::Calendar, AppFeature::Board,
                            AppFeature::Matrix, AppFeature::Timeline, AppFeature::Habits})
    plan.set_feature_enabled(hidden, false);
  std::vector<std::string> labels;
  for (const auto& entry : bottom_bar_entries(plan)) labels.push_back(entry.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Today", "Inbox", "Someday"}));
}

// The search in whole frames, in a window without an owner.
class TaskSearchDialog : public ::testing::Test {
 protected:
  TaskSearchDialog() {
    app.today = kDay;
    app.planner.selected_day = kDay;
  }
  // Sets the state directly and draws nothing; the popup appears with the next frames. The focus
  // request is on, so Enter reaches the search field without a click first.
  void open(const std::string& query) { app.planner.task_search = TaskSearch{query, kDay, true}; }

  LanguageScope english{Language::English};
  HeadlessFrames frames{1366, 768};
  WorkspaceApp app;
  // Declared after app and frames because it is built from them, and members are initialised in
  // order of declaration.
  testing::FrameDriver driver{app, frames};
};

TEST_F(TaskSearchDialog, APickMovesTheTaskOntoTheDayClearsDeferredAndCloses) {
  // The task runs from the 10th to the 12th, so a start on the 14th has to carry the deadline to
  // the 16th. It is also deferred, to show that the move clears that flag.
  const RecordId id = *app.model.add_task("Call the bank", std::nullopt, Date::ymd(2026, 12, 10), false);
  app.model.find_task(id)->due = Date::ymd(2026, 12, 12);
  app.model.find_task(id)->deferred = true;
  // A full copy taken before the popup opens, to be compared with the undo state after the pick.
  const Plan before = app.model;
  open("");
  driver.frames(3);
  EXPECT_TRUE(driver.find("Schedule for 14 December"));
  ASSERT_TRUE(driver.click("Call the bank"));
  EXPECT_FALSE(app.planner.task_search);
  const Task& moved = *app.model.find_task(id);
  EXPECT_EQ(moved.start, kDay);
  EXPECT_EQ(moved.due, Date::ymd(2026, 12, 16));  // the span of two days is kept
  EXPECT_FALSE(moved.deferred);
  ASSERT_TRUE(app.undo);
  EXPECT_EQ(*app.undo, before);
}

// At 1366 points the popup is 460 wide inside (the window less 56, at most 460): its search
// field spans it.
TEST_F(TaskSearchDialog, ItIs460WideInAWideWindow) {
  open("");
  driver.frames(3);
  const AccessEntry* field = driver.find("Search tasks");
  ASSERT_TRUE(field);
  EXPECT_FLOAT_EQ(field->rect.width(), 460);
}

TEST_F(TaskSearchDialog, EnterPicksOnlyTheOneCandidate) {
  const RecordId first = *app.model.add_task("Buy milk", std::nullopt, std::nullopt, false);
  (void)app.model.add_task("Buy bread", std::nullopt, std::nullopt, false);
  open("buy");
  driver.frames(3);
  driver.key(Key::Enter);
  driver.frame();
  // Stops the test here if the popup has closed, as the checks after it rely on Enter having done
  // nothing.
  ASSERT_TRUE(app.planner.task_search) << "two candidates: Enter does nothing";
  EXPECT_FALSE(app.model.find_task(first)->start);
  app.planner.task_search.reset();
  // One frame without the popup, so that the second search is a new opening and not a changed
  // query in the old one.
  driver.frame();

  // This word is in one title only, so the same key now picks that task and closes the popup.
  open("milk");
  driver.frames(3);
  driver.key(Key::Enter);
  EXPECT_FALSE(app.planner.task_search);
  EXPECT_EQ(app.model.find_task(first)->start, kDay);
}

TEST_F(TaskSearchDialog, TheBackdropAndEscapeCloseItWithoutAChange) {
  (void)app.model.add_task("Buy milk", std::nullopt, std::nullopt, false);
  const Plan before = app.model;
  open("");
  driver.frames(3);
  EXPECT_TRUE(driver.find("Buy milk"));
  // A point near the window's corner, outside the popup, so the click lands on the backdrop.
  driver.click_at({6, 6});
  EXPECT_FALSE(app.planner.task_search);
  open("nothing like it");
  driver.frames(3);
  EXPECT_TRUE(driver.find("No matching tasks"));
  driver.key(Key::Escape);
  EXPECT_FALSE(app.planner.task_search);
  // Compared once at the end, so it covers both ways of closing.
  EXPECT_EQ(app.model, before);
}

}  // namespace
}  // namespace planner::workspace
