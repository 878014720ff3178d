// The planner's quick entry against a real owner: its base follows the confirmed plan, and
// a save the owner does not answer in time keeps the card.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "tests/support/owner_processes.h"
#include "workspace/app_update.h"
#include "workspace/components/planner_entry.h"
#include "workspace/planner/testing/planner_frames.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/awaited_threads.h"
#include "workspace/testing/owner_profile.h"

namespace planner::workspace {
namespace {

// The one date used for the app's today, the selected day and the key of the entry looked up in
// planner.entries.
const Date kToday = Date::ymd(2026, 12, 16);

// Joins the app in the frames helper to an owner process of a test profile. What the owner sends
// reaches the app through the hook that runs before a frame, so a test that waits for a change has
// to keep drawing frames.
class PlannerEntryOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Long enough for a running owner to answer within the Enter key's own call; the late-answer
    // test shortens it to 100 milliseconds.
    app().services.save_wait = std::chrono::seconds(10);
    app().services.open_owner = profile_.opener();
    app().services.start_thread = threads_.starter();
    auto link = open_workspace_link(h.frames().context().repaint_handle(), app().services.open_owner,
                                    app().services.start_thread);
    ASSERT_TRUE(link.ok()) << link.error().display();
    take_link(app(), std::move(link).value());
    app().today = kToday;
    app().planner.selected_day = kToday;
    app().view = ViewKind::Planner;
    h.before = [this](GuiContext& context) { (void)update_workspace_results(app(), context); };
  }
  void TearDown() override {
    // A test that fails between SIGSTOP and SIGCONT leaves its owner suspended, so it is resumed
    // before the app closes. The check for a positive value matters: kill with -1 would signal
    // every process the user may signal.
    if (stopped_ > 0) ::kill(stopped_, SIGCONT);
    close_app(app(), threads_, [&] { profile_.kill_owners(); });
  }

  WorkspaceApp& app() { return h.app; }
  // Counts instead of finding the first, so that a task saved twice shows as 2.
  std::size_t confirmed_titled(std::string_view title) {
    std::size_t count = 0;
    for (const Task& task : confirmed_plan(app()).tasks)
      if (task.title == title) ++count;
    return count;
  }
  bool frames_until(const std::function<bool()>& done) {
    return planner::testing::eventually([&] {
      h.frame();
      return done();
    });
  }
  // An open entry of today with the title focused and the line typed.
  void entry_with(const std::string& text) {
    open_planner_entry(app(), kToday);
    h.show();
    h.type(text);
    ASSERT_EQ(app().planner.entries.at(kToday).text, text);
  }

  LanguageScope english_{Language::English};
  testing::OwnerProfile profile_;
  AwaitedThreads threads_;
  // Declared after the language, the profile and the threads, and so destroyed before them.
  testing::PlannerFrames h;
  pid_t stopped_ = -1;
};

TEST_F(PlannerEntryOwnerTest, AnEntryOpenedBeforeAChangeElsewhereIsSavedOnce) {
  entry_with("Buy milk #Home #home @09:30 t20m");
  const auto added = profile_.quenmark({"task", "add", "From the command line"});
  ASSERT_EQ(added.status, 0) << added.err;
  // The app must already hold the other task when Enter comes; only then is the entry older than
  // the plan it is saved into.
  ASSERT_TRUE(frames_until([&] { return confirmed_titled("From the command line") == 1; }));

  // No frames_until follows: the card has to be closed by the time this call returns.
  h.key(Key::Enter);
  EXPECT_FALSE(planner_entry_open(app(), kToday)) << "the save was confirmed";
  EXPECT_FALSE(app().notice) << app().notice.value_or("");
  // Asks through the command line, so the task is also looked for outside the app's own confirmed
  // plan.
  const auto listed = profile_.quenmark({"--json", "task", "find", "milk"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  ASSERT_EQ(confirmed_titled("Buy milk"), 1u);
  EXPECT_EQ(confirmed_titled("From the command line"), 1u);
  for (const Task& task : confirmed_plan(app()).tasks) {
    if (task.title != "Buy milk") continue;
    EXPECT_EQ(task.start, kToday);
    EXPECT_EQ(task.time, TimeOfDay::hms(9, 30));
    EXPECT_TRUE(task.reminder);
    EXPECT_EQ(task.estimate_minutes, 20u);
    EXPECT_EQ(task.tags, (std::vector<std::string>{"Home", "home"}));
  }
  EXPECT_NE(listed.out.find("Buy milk"), std::string::npos);
}

TEST_F(PlannerEntryOwnerTest, AnAnswerLaterThan100MillisecondsKeepsTheCardUntilItComes) {
  app().services.save_wait = std::chrono::milliseconds(100);
  entry_with("Call the plumber");
  const auto owners = profile_.owners();
  // With exactly one owner running, the process stopped below is the one that would answer the
  // save.
  ASSERT_EQ(owners.size(), 1u);
  stopped_ = *owners.begin();
  // SIGSTOP suspends the process without ending it, so the save meets silence and not a lost
  // owner.
  ASSERT_EQ(::kill(stopped_, SIGSTOP), 0);

  h.key(Key::Enter);
  ASSERT_TRUE(planner_entry_open(app(), kToday));
  EXPECT_EQ(app().planner.entries.at(kToday).error, "Save was not confirmed. Your draft is still open.");
  EXPECT_EQ(app().planner.entries.at(kToday).text, "Call the plumber");
  h.show();
  const auto texts = h.painted().all<PaintedText>();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const PaintedText& t) {
    return t.text.find("Save was not confirmed.") == 0;
  })) << "the card shows why";

  // Enter is not pressed again: the task that appears comes from the first save, answered late.
  ASSERT_EQ(::kill(stopped_, SIGCONT), 0);
  stopped_ = -1;
  ASSERT_TRUE(frames_until([&] { return confirmed_titled("Call the plumber") == 1; }));
  // The late confirmation closes the card: no second Save can add the task again.
  EXPECT_TRUE(frames_until([&] { return !planner_entry_open(app(), kToday); }));
  EXPECT_EQ(confirmed_titled("Call the plumber"), 1u);
}

}  // namespace
}  // namespace planner::workspace
