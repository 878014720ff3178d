/*
 * Follows a quick entry from its typed line to the stored task. The draft tests need no app: they
 * parse a line and look at the task or the message. The opening and refusal tests use a
 * WorkspaceApp without a link, where a save is decided at once. The last test connects to a real
 * owner and kills it in the middle of a save, to see that the entry ends with exactly one stored
 * task in either case.
 */
#include "workspace/components/planner_entry.h"

#include <gtest/gtest.h>

#include <limits>

#include "model/ids_exhausted.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/connected_app.h"
#include "workspace/testing/held_owner.h"

namespace planner::workspace {
namespace {

const Date kDay = Date::ymd(2025, 3, 5);

// Sets only the day and the two texts; the task, base and flags keep their defaults, and a test
// adds what it needs.
PlannerEntryDraft entry_of(std::string text, std::string duration = "") {
  PlannerEntryDraft entry;
  entry.day = kDay;
  entry.text = std::move(text);
  entry.duration_text = std::move(duration);
  return entry;
}

TEST(PlannerEntryDraftTest, TheHintsSyntaxMakesTheTaskOfTheDay) {
  LanguageScope english{Language::English};
  PlannerEntryDraft entry = entry_of("Buy milk #Home #home @09:30 t20m");
  entry.task.priority = Priority::High;
  entry.task.project = 4;
  entry.task.description = "two litres";
  const auto task = planner_entry_draft(entry);
  ASSERT_TRUE(task.ok()) << task.error().message;
  EXPECT_EQ(task->title, "Buy milk");
  // The two spellings differ in one byte, so both are kept, in the order typed.
  EXPECT_EQ(task->tags, (std::vector<std::string>{"Home", "home"}));
  EXPECT_EQ(task->start, kDay);
  EXPECT_EQ(task->time, TimeOfDay::hms(9, 30));
  EXPECT_TRUE(task->reminder);
  EXPECT_EQ(task->estimate_minutes, 20u);
  // What the card chose stays.
  EXPECT_EQ(task->priority, Priority::High);
  EXPECT_EQ(task->project, RecordId{4});
  EXPECT_EQ(task->description, "two litres");
  // The id is still 0, which is what makes the later save add a new task and not change an
  // existing one.
  EXPECT_EQ(task->id, RecordId{0});
}

// Each line as the card reads it: the title it makes, or the message it shows.
TEST(PlannerEntryDraftTest, LinesAndTheirMessages) {
  LanguageScope english{Language::English};
  struct Case {
    const char* text;
    const char* duration;
    const char* title;  // null: refused with `message`
    const char* message;
    std::optional<std::uint32_t> estimate;
  };
  // "@25:00" is refused as a bad time, while "@16" without minutes stays part of the title. "team"
  // and "tm" hold no number and stay words too. The duration field wins over the line unless it is
  // blank: "t25m" with " 40 " gives 40, and with only spaces it gives 25.
  const Case cases[] = {
      {"#home @16:00", "", nullptr, "Enter a title.", {}},
      {"Call @09:00 @10:00", "", nullptr, "Enter one start time.", {}},
      {"Call @25:00", "", nullptr, "Enter the time as HH:MM.", {}},
      {"Call t0m", "", nullptr, "Enter a duration in whole minutes greater than zero.", {}},
      {"Call t5m t10m", "", nullptr, "Enter one duration.", {}},
      {"Call", "0", nullptr, "Enter a duration in whole minutes greater than zero.", {}},
      {"Call", "ten", nullptr, "Enter a duration in whole minutes greater than zero.", {}},
      {"Call at @16", "", "Call at @16", nullptr, {}},
      {"team tm meeting", "", "team tm meeting", nullptr, {}},
      {"Plan t25m", " 40 ", "Plan", nullptr, 40},
      {"Plan t25m", "  ", "Plan", nullptr, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto task = planner_entry_draft(entry_of(c.text, c.duration));
    if (c.title == nullptr) {
      ASSERT_FALSE(task.ok());
      EXPECT_EQ(task.error().message, c.message);
      continue;
    }
    ASSERT_TRUE(task.ok()) << task.error().message;
    EXPECT_EQ(task->title, c.title);
    EXPECT_EQ(task->estimate_minutes, c.estimate);
  }
  // Set inside the English scope, to show that the message follows the language in force when the
  // line is parsed.
  LanguageScope russian{Language::Russian};
  EXPECT_EQ(planner_entry_draft(entry_of("#дом")).error().message, "Введите название.");
}

// Tags are compared byte for byte: a tag the card holds is not added twice, one spelled
// otherwise is a tag of its own.
TEST(PlannerEntryDraftTest, TheCardsOwnTagsComeFirstAndTagsKeepTheirCase) {
  PlannerEntryDraft entry = entry_of("Water plants #Garden #WORK #Work #Garden");
  entry.task.tags = {"Work"};
  const auto task = planner_entry_draft(entry);
  ASSERT_TRUE(task.ok());
  // "Work" is on the card already, so the typed one adds nothing, and the second "Garden" repeats
  // the first. "WORK" differs in its bytes and becomes the third tag.
  EXPECT_EQ(task->tags, (std::vector<std::string>{"Work", "Garden", "WORK"}));
}

TEST(PlannerEntryOpenTest, ADayKeepsItsOneEntry) {
  WorkspaceApp app;
  open_planner_entry(app, kDay);
  ASSERT_TRUE(planner_entry_open(app, kDay));
  const PlannerEntryDraft& opened = app.planner.entries.at(kDay);
  EXPECT_TRUE(opened.focus_title);
  EXPECT_EQ(opened.day, kDay);
  EXPECT_EQ(opened.task.priority, Priority::Normal);
  EXPECT_FALSE(opened.base_marker.has_value()) << "no link, no base";

  // Alters what opening an entry sets, so that a second opening that built the entry anew would
  // show.
  app.planner.entries.at(kDay).text = "typed";
  app.planner.entries.at(kDay).focus_title = false;
  open_planner_entry(app, kDay);
  EXPECT_EQ(app.planner.entries.size(), 1u);
  EXPECT_EQ(app.planner.entries.at(kDay).text, "typed") << "a second press changes nothing";
  // Entries are kept by day, so opening one day leaves the next one closed.
  EXPECT_FALSE(planner_entry_open(app, *kDay.succ()));
}

// Saves without an owner: the plan of a readable screenshot workspace keeps a saved task.
TEST(PlannerEntrySaveTest, RefusedSavesKeepTheTextAndSayWhy) {
  LanguageScope english{Language::English};
  WorkspaceApp app;
  app.today = kDay;
  const RecordId garden = app.model.add_project("Garden").value();

  PlannerEntryDraft entry = entry_of("Dig #outside");
  // An id that no project of this plan has, as after a project was deleted elsewhere.
  entry.task.project = garden + 100;
  EXPECT_FALSE(save_planner_entry(app, entry, true));
  EXPECT_EQ(entry.error, "This project was deleted. Choose another project or Inbox.");
  EXPECT_TRUE(entry.focus_title);
  EXPECT_EQ(entry.text, "Dig #outside");
  // The project is checked before anything is written, so the plan got no task.
  EXPECT_TRUE(app.model.tasks.empty());

  // The project is still the missing one, yet the message below is about the title: the line is
  // parsed before the project is looked up.
  entry.text = "@10:00";
  entry.focus_title = false;
  EXPECT_FALSE(save_planner_entry(app, entry, false));
  EXPECT_EQ(entry.error, "Enter a title.");
  EXPECT_FALSE(entry.focus_title) << "the narrow card asks for no focus";

  entry.text = "Dig";
  entry.task.project = garden;
  // With the counter at its largest value no identifier is left. The line and the project pass
  // this time, so the refusal comes from save_task inside the change, and the plan is then put
  // back as it was.
  app.model.next_id = std::numeric_limits<RecordId>::max();
  EXPECT_FALSE(save_planner_entry(app, entry, true));
  EXPECT_EQ(entry.error, ids_exhausted_text());
  EXPECT_TRUE(app.model.tasks.empty());
}

TEST(PlannerEntrySaveTest, ASaveWithoutAConfirmationKeepsTheDraft) {
  LanguageScope english{Language::English};
  WorkspaceApp app;
  app.today = kDay;
  app.load_text = "the workspace could not be read";  // nothing can be saved
  PlannerEntryDraft entry = entry_of("Dig");
  EXPECT_FALSE(save_planner_entry(app, entry, true));
  EXPECT_EQ(entry.error, "Save was not confirmed. Your draft is still open.");

  WorkspaceApp readable;  // a readable screenshot workspace keeps the edit
  readable.today = kDay;
  entry.error.reset();
  // Saves the very draft that was refused above, which shows that the failed save took nothing
  // from it.
  EXPECT_TRUE(save_planner_entry(readable, entry, true));
  ASSERT_EQ(readable.model.tasks.size(), 1u);
  EXPECT_EQ(readable.model.tasks[0].title, "Dig");
  EXPECT_EQ(readable.model.tasks[0].start, kDay);
}

class PlannerEntryKilledOwnerTest : public ConnectedAppTest {
 protected:
  // Counts the tasks with this title and does not stop at the first, so that one stored twice
  // shows as 2.
  std::size_t confirmed_titled(const std::string& title) {
    std::size_t count = 0;
    for (const Task& task : confirmed_plan_now().tasks) count += task.title == title ? 1u : 0u;
    return count;
  }
};

// The owner dies in the middle of an entry's save, with the task on its disk or not: the
// read that follows decides. Stored, the entry closes as after a confirmed save, so a
// second Save cannot add the task again; not stored, it stays and saves the task once.
TEST_F(PlannerEntryKilledOwnerTest, AnOwnerKilledMidSaveLeavesTheEntryToTheNextRead) {
  LanguageScope english{Language::English};
  ASSERT_TRUE(change_elsewhere([](Plan& plan) {
    (void)plan.add_task("Ballast", std::nullopt, std::nullopt, false);
    plan.tasks.back().description = testing::HeldOwner::large_text();
  }));
  // Waits until the window has confirmed the plan changed elsewhere, so that the saves below are
  // based on it.
  ASSERT_TRUE(frames_until([&] { return confirmed_titled("Ballast") == 1; }));
  const Date day = app.today;
  // Both runs share one app and one day, so each has its own title to be counted by, and the first
  // must have closed its entry before the second opens one.
  for (const bool reached_disk : {true, false}) {
    const std::string title = reached_disk ? "Stored before the kill" : "Lost with the owner";
    SCOPED_TRACE(title);
    open_planner_entry(app, day);
    app.planner.entries.at(day).text = title;
    {
      testing::HeldOwner held(profile_path());
      // With no time to wait, the save comes back before the held owner answers. That is the
      // pending outcome which fills `unsettled`.
      app.services.save_wait = std::chrono::milliseconds(0);
      EXPECT_FALSE(save_planner_entry(app, app.planner.entries.at(day), true));
      // Gives later saves time to be confirmed, among them the second try further down.
      app.services.save_wait = std::chrono::seconds(10);
      EXPECT_EQ(app.planner.entries.at(day).error, "Save was not confirmed. Your draft is still open.");
      ASSERT_TRUE(app.planner.entries.at(day).unsettled.has_value());
      held.hold_while_reading();
      if (reached_disk) {
        // Stands in for what the owner would have written: the confirmed plan plus the task
        // exactly as the form sent it, stored before the owner is killed.
        Plan stored = confirmed_plan_now();
        ASSERT_TRUE(stored.save_task(app.planner.entries.at(day).unsettled->form, app.today).ok());
        held.store(stored);
      }
      held.kill();
    }
    // The link must come to rest first, with no read still due, because the verdict on the save
    // depends on what that read finds.
    ASSERT_TRUE(frames_until([&] { return link().save_state == SaveState::Idle && !link().read_due; }));
    // The verdict has been applied once the entry is either closed or open without an unsettled
    // save.
    ASSERT_TRUE(frames_until([&] { return !planner_entry_open(app, day) || !app.planner.entries.at(day).unsettled; }));
    if (!reached_disk) {
      ASSERT_TRUE(planner_entry_open(app, day));
      // Nothing was stored, so saving again cannot make a second copy.
      EXPECT_EQ(confirmed_titled(title), 0u);
      // Saved at once, or (the owner answering late on a busy machine) settled by that answer.
      if (save_planner_entry(app, app.planner.entries.at(day), true)) app.planner.entries.erase(day);
      // The second save may itself end without an answer at first, so the link has to be idle,
      // with no job running, before the final count.
      ASSERT_TRUE(frames_until([&] { return link().save_state == SaveState::Idle && !link().action_job; }));
    }
    EXPECT_FALSE(planner_entry_open(app, day));
    // Exactly one in both runs: neither lost with the owner nor added twice.
    EXPECT_EQ(confirmed_titled(title), 1u);
  }
}

}  // namespace
}  // namespace planner::workspace
