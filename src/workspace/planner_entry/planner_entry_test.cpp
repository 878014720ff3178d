/*
 * Tests a planner entry from the typed line to the saved task. The first group parses drafts
 * without any workspace and checks the task or the message. The next checks that opening a day
 * twice keeps the one draft. The last group saves into small in-memory workspaces and checks that
 * each failure leaves a message and adds no task.
 */
#include "workspace/planner_entry/planner_entry.h"

#include <gtest/gtest.h>

#include <limits>

#include "model/ids_exhausted.h"
#include "workspace/planning/testing/language_scope.h"

namespace planner::workspace {
namespace {

const Date kDay = Date::ymd(2025, 3, 5);

PlannerEntryDraft entry_of(std::string text, std::string duration = "") {
  PlannerEntryDraft entry;
  entry.day = kDay;
  entry.text = std::move(text);
  entry.duration_text = std::move(duration);
  return entry;
}

TEST(PlannerEntryDraftTest, TheHintsSyntaxMakesTheTaskOfTheDay) {
  LanguageScope english{Language::English};
  // One line carries a tag in two spellings, a time and a duration, while the fields set below
  // stand for choices made on the card. Parsing has to fill the first kind and leave the second
  // alone.
  PlannerEntryDraft entry = entry_of("Buy milk #Home #home @09:30 t20m");
  entry.task.priority = Priority::High;
  entry.task.project = 4;
  entry.task.description = "two litres";
  const auto task = planner_entry_draft(entry);
  ASSERT_TRUE(task.ok()) << task.error().message;
  EXPECT_EQ(task->title, "Buy milk");
  EXPECT_EQ(task->tags, std::vector<std::string>{"home"});
  EXPECT_EQ(task->start, kDay);
  EXPECT_EQ(task->time, TimeOfDay::hms(9, 30));
  EXPECT_TRUE(task->reminder);
  EXPECT_EQ(task->estimate_minutes, 20u);
  // What the card chose stays.
  EXPECT_EQ(task->priority, Priority::High);
  EXPECT_EQ(task->project, RecordId{4});
  EXPECT_EQ(task->description, "two litres");
  // Parsing gives out no record id; the task still has 0 at this stage.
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
  // "@16" and "tm" do not have the full form of a time or a duration, so they stay in the title,
  // while "@25:00" has the form but not the range and is refused. A filled duration field beats
  // the line, 40 over 25; a field of blanks lets the line's 25 stand.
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
  // The English scope is still alive here; the newer scope decides the language of the message.
  LanguageScope russian{Language::Russian};
  EXPECT_EQ(planner_entry_draft(entry_of("#дом")).error().message, "Введите название.");
}

TEST(PlannerEntryDraftTest, TheCardsOwnTagsStayAsTheyAre) {
  PlannerEntryDraft entry = entry_of("Water plants #Garden #WORK");
  entry.task.tags = {"Work"};
  const auto task = planner_entry_draft(entry);
  ASSERT_TRUE(task.ok());
  // The card's "Work" keeps its capital, and the typed "#WORK" becomes "work". The two differ in
  // an exact comparison, so both remain.
  EXPECT_EQ(task->tags, (std::vector<std::string>{"Work", "garden", "work"}));
}

TEST(PlannerEntryOpenTest, ADayKeepsItsOneEntry) {
  WorkspaceApp app;
  open_planner_entry(app, kDay);
  ASSERT_TRUE(planner_entry_open(app, kDay));
  const PlannerEntryDraft& opened = app.planner_entries.at(kDay);
  EXPECT_TRUE(opened.focus_title);
  EXPECT_EQ(opened.day, kDay);
  EXPECT_EQ(opened.task.priority, Priority::Normal);
  EXPECT_FALSE(opened.base_marker.has_value()) << "no link, no base";

  // Makes the stored draft differ from a fresh one, which would have no typed text and would ask
  // for focus again.
  app.planner_entries.at(kDay).text = "typed";
  app.planner_entries.at(kDay).focus_title = false;
  open_planner_entry(app, kDay);
  EXPECT_EQ(app.planner_entries.size(), 1u);
  EXPECT_EQ(app.planner_entries.at(kDay).text, "typed") << "a second press changes nothing";
  EXPECT_FALSE(planner_entry_open(app, *kDay.succ()));
}

// Saves without an owner: the plan of a readable screenshot workspace keeps a saved task.
TEST(PlannerEntrySaveTest, RefusedSavesKeepTheTextAndSayWhy) {
  LanguageScope english{Language::English};
  WorkspaceApp app;
  app.today = kDay;
  const RecordId garden = app.model.add_project("Garden").value();

  PlannerEntryDraft entry = entry_of("Dig #outside");
  // Only one project exists, so this id belongs to none.
  entry.task.project = garden + 100;
  EXPECT_FALSE(save_planner_entry(app, entry, true));
  EXPECT_EQ(entry.error, "This project was deleted. Choose another project or Inbox.");
  EXPECT_TRUE(entry.focus_title);
  EXPECT_EQ(entry.text, "Dig #outside");
  EXPECT_TRUE(app.model.tasks.empty());

  // The project is still the missing one, yet the message expected is about the title, because
  // parsing comes before the project check.
  entry.text = "@10:00";
  entry.focus_title = false;
  EXPECT_FALSE(save_planner_entry(app, entry, false));
  EXPECT_EQ(entry.error, "Enter a title.");
  EXPECT_FALSE(entry.focus_title) << "the narrow card asks for no focus";

  entry.text = "Dig";
  entry.task.project = garden;
  // With the counter at its largest value no id is left for a new task. The line and the project
  // are both valid now, so the refusal comes from the submission itself, and its own text reaches
  // the draft.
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
  // This is the general message for a save that was neither made nor refused with a reason of its
  // own.
  EXPECT_EQ(entry.error, "Save was not confirmed. Your draft is still open.");

  WorkspaceApp readable;  // a readable screenshot workspace keeps the edit
  readable.today = kDay;
  entry.error.reset();
  // The same draft is saved again, into another workspace. The failed attempt left its text and
  // day usable, so nothing has to be typed twice.
  EXPECT_TRUE(save_planner_entry(readable, entry, true));
  ASSERT_EQ(readable.model.tasks.size(), 1u);
  EXPECT_EQ(readable.model.tasks[0].title, "Dig");
  EXPECT_EQ(readable.model.tasks[0].start, kDay);
}

}  // namespace
}  // namespace planner::workspace
