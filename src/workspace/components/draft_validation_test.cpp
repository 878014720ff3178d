/*
 * Checks the validator from outside: each test starts from a draft that passes, changes a few
 * fields and looks at the finished task or the reported problem. A table of faulty drafts fixes
 * the order of the checks, and the later tests cover the accepted forms of dates, titles,
 * estimates, repeats, tags and checklist items. Validation gets a fixed day as today, so results
 * do not depend on the clock. Messages depend on the current language, so the tests that compare
 * them set it through a LanguageScope.
 */
#include "workspace/components/draft_validation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "workspace/planning/testing/language_scope.h"
#include "workspace/widgets/text/text_field.h"

namespace planner::workspace {
namespace {

// Passed as today throughout, so 04.03.2025 is in the past and 05.03.2025 is not.
const Date kToday = Date::ymd(2025, 3, 5);

// A draft that validates: a new task with a title and nothing else.
TaskDraft titled_draft() {
  // Since this draft passes unchanged, a problem reported in a test stems from the fields that
  // test edits.
  Task task;
  task.title = "Plan trip";
  return task_to_draft(task);
}

using Edit = std::function<void(TaskDraft&)>;

// One row of the order table: the edit spoils a valid draft, sometimes in several ways at once,
// and problem is the one that must win.
struct ProblemCase {
  const char* name;
  Edit edit;
  DraftProblem problem;
};

// Rows with more than one fault pin the order of the checks, so moving a check in
// validate_editor_draft makes a row here fail even if each check still works by itself.
TEST(DraftValidationTest, TheFirstProblemInCheckOrderIsReported) {
  const std::vector<ProblemCase> cases = {
      {"blank title beats everything",
       [](TaskDraft& d) {
         d.task.title = " \t ";
         // These three would give BadDate, BadTime and NoEventDate if the title were not checked
         // first.
         d.start_text = "bad";
         d.time_text = "bad";
         d.task.event = true;
       },
       DraftProblem::BlankTitle},
      {"start that neither pattern reads", [](TaskDraft& d) { d.start_text = "5 March 2025"; }, DraftProblem::BadDate},
      {"no such day", [](TaskDraft& d) { d.start_text = "31.02.2025"; }, DraftProblem::BadDate},
      {"bad deadline beats a missing event date",
       [](TaskDraft& d) {
         d.task.event = true;
         // Both date texts are parsed before an event is asked for its date, so BadDate wins
         // although the start is missing too.
         d.due_text = "tomorrow";
       },
       DraftProblem::BadDate},
      {"event without a date", [](TaskDraft& d) { d.task.event = true; }, DraftProblem::NoEventDate},
      {"deadline before the start",
       [](TaskDraft& d) {
         d.start_text = "10.03.2025";
         d.due_text = "09.03.2025";
         // Shows that the two dates are compared before the time text is read.
         d.time_text = "bad";
       },
       DraftProblem::DeadlineBeforeStart},
      {"bad time", [](TaskDraft& d) { d.time_text = "9h"; }, DraftProblem::BadTime},
      {"bad estimate before the reminder",
       [](TaskDraft& d) {
         d.estimate_text = "0";
         // The reminder also lacks its date and time, but the estimate is read earlier and so is
         // reported.
         d.task.reminder = true;
       },
       DraftProblem::BadEstimate},
      {"reminder with a time but no start",
       [](TaskDraft& d) {
         d.time_text = "09:00";
         d.task.reminder = true;
       },
       DraftProblem::ReminderNeedsDateAndTime},
      {"reminder beats the repeat start",
       [](TaskDraft& d) {
         // Neither has a start, but the validator looks at the repeat start only when there is no
         // reminder.
         d.task.reminder = true;
         d.task.repeat = Repeat::Daily;
       },
       DraftProblem::ReminderNeedsDateAndTime},
      {"repeat without a start", [](TaskDraft& d) { d.task.repeat = Repeat::Daily; }, DraftProblem::RepeatNeedsStart},
      {"new weekly repeat from yesterday",
       [](TaskDraft& d) {
         d.task.repeat = Repeat::Weekly;
         // One day before kToday, and the draft was made from a task that did not repeat, so the
         // past start is not excused.
         d.start_text = "04.03.2025";
       },
       DraftProblem::RepeatStartsInPast},
      {"blank repeat end date",
       [](TaskDraft& d) {
         d.task.repeat = Repeat::Monthly;
         d.start_text = "05.03.2025";
         // Any end date in the rule makes the validator turn to repeat_end_text, which is blank
         // here; the date itself is not used.
         d.task.repeat_rule.end = RepeatEnd::on(kToday);
         d.repeat_end_text = " ";
       },
       DraftProblem::NoRepeatEndDate},
      {"unreadable repeat end date",
       [](TaskDraft& d) {
         d.task.repeat = Repeat::Monthly;
         d.start_text = "05.03.2025";
         d.task.repeat_rule.end = RepeatEnd::on(kToday);
         d.repeat_end_text = "soon";
       },
       DraftProblem::BadDate},
      {"repeat ending before its start",
       [](TaskDraft& d) {
         d.task.repeat = Repeat::Daily;
         d.start_text = "10.03.2025";
         d.task.repeat_rule.end = RepeatEnd::on(kToday);
         // This text, one day before the start of 10 March, is what gets compared, not the date in
         // the rule.
         d.repeat_end_text = "09.03.2025";
       },
       DraftProblem::RepeatEndsBeforeStart},
      {"repeat ending after 0 occurrences",
       [](TaskDraft& d) {
         d.task.repeat = Repeat::Daily;
         d.start_text = "10.03.2025";
         // An end by count needs no end text, so the blank one is no problem and the failure comes
         // from the occurrence check.
         d.task.repeat_rule.end = RepeatEnd::after(0);
       },
       DraftProblem::NoOccurrences},
  };
  // The error's message is made during validation and the expected one afterwards, so both need
  // the same language.
  LanguageScope english(Language::English);
  for (const ProblemCase& c : cases) {
    TaskDraft draft = titled_draft();
    c.edit(draft);
    const TaskDraft before = draft;
    const auto result = validate_editor_draft(draft, kToday);
    ASSERT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.error().problem, c.problem) << c.name;
    EXPECT_EQ(result.error().message, draft_problem_message(c.problem)) << c.name;
    // The validator edits its own copy, so after a failure the draft still holds the texts as they
    // were entered.
    EXPECT_EQ(draft, before) << c.name;
  }
}

TEST(DraftValidationTest, DatesReadInBothFormsAndInOrder) {
  TaskDraft draft = titled_draft();
  // Covers the year-first form with blanks around it, while the deadline uses the day-first form.
  // Both read as the same day, which counts as in order.
  draft.start_text = " 2025-03-05 ";
  draft.due_text = "05.03.2025";
  draft.time_text = " 9:30 ";
  const auto task = validate_editor_draft(draft, kToday);
  ASSERT_TRUE(task.ok());
  EXPECT_EQ(task->start, kToday);
  EXPECT_EQ(task->due, kToday);
  EXPECT_EQ(task->time, TimeOfDay::hms(9, 30));
  EXPECT_EQ(task->title, "Plan trip");

  // Without a start there is nothing to compare the deadline with, so even one years in the past
  // passes.
  draft.start_text = "";
  draft.due_text = "01.01.2020";
  EXPECT_TRUE(validate_editor_draft(draft, kToday).ok());
}

TEST(DraftValidationTest, ATitleTooLongToEditIsSavedAsThePlanHoldsIt) {
  TaskDraft draft = titled_draft();
  // Three characters over the limit, counting the blanks and the line break, so the title is
  // stored untrimmed.
  draft.task.title = " " + std::string(kLongestEditedText, 'x') + " \n";
  const auto long_one = validate_editor_draft(draft, kToday);
  ASSERT_TRUE(long_one.ok());
  EXPECT_EQ(long_one->title, draft.task.title);

  draft.task.title = "  Plan trip \n";
  const auto short_one = validate_editor_draft(draft, kToday);
  ASSERT_TRUE(short_one.ok());
  EXPECT_EQ(short_one->title, "Plan trip");

  // The blank check runs before the length is looked at, so a title of spaces alone is refused
  // even when it is too long to edit.
  draft.task.title = std::string(kLongestEditedText + 1, ' ');
  EXPECT_FALSE(validate_editor_draft(draft, kToday).ok());
}

TEST(DraftValidationTest, EstimatesAreWholePositiveMinutes) {
  // 4294967295 is the largest 32-bit value and still passes; one more is refused below rather than
  // wrapping to 0. A blank text means no estimate and is not an error.
  const std::vector<std::pair<const char*, std::optional<std::uint32_t>>> accepted = {
      {"45", 45}, {"+45", 45}, {" 45 ", 45}, {"4294967295", 4294967295u}, {"", std::nullopt}, {"  ", std::nullopt}};
  for (const auto& [text, minutes] : accepted) {
    TaskDraft draft = titled_draft();
    draft.estimate_text = text;
    const auto task = validate_editor_draft(draft, kToday);
    ASSERT_TRUE(task.ok()) << text;
    EXPECT_EQ(task->estimate_minutes, minutes) << text;
  }
  for (const char* text : {"0", "-5", "4.5", "45 min", "4294967296", "+", "++45", "0x10"}) {
    TaskDraft draft = titled_draft();
    draft.estimate_text = text;
    const auto task = validate_editor_draft(draft, kToday);
    ASSERT_FALSE(task.ok()) << text;
    EXPECT_EQ(task.error().problem, DraftProblem::BadEstimate) << text;
  }
}

TEST(DraftValidationTest, AnAlreadyRepeatingTaskMayKeepItsPastStart) {
  Task weekly;
  weekly.title = "Water plants";
  weekly.repeat = Repeat::Weekly;
  weekly.start = Date::ymd(2025, 2, 5);
  // The task already repeats and starts four weeks before kToday, so its start is excused while
  // the text still reads as the same day.
  const TaskDraft kept = task_to_draft(weekly);
  EXPECT_TRUE(validate_editor_draft(kept, kToday).ok());

  TaskDraft moved = kept;
  // Also in the past, but no longer the day held in draft.task, so the allowance ends.
  moved.start_text = "12.02.2025";
  ASSERT_FALSE(validate_editor_draft(moved, kToday).ok());
  EXPECT_EQ(validate_editor_draft(moved, kToday).error().problem, DraftProblem::RepeatStartsInPast);

  // A task that did not repeat when the editor opened gets no such allowance.
  Task plain = weekly;
  plain.repeat = Repeat::Never;
  TaskDraft newly_repeating = task_to_draft(plain);
  // The start is the same as in the accepted draft above, so only the initial repeat can cause the
  // refusal.
  newly_repeating.task.repeat = Repeat::Weekly;
  EXPECT_EQ(validate_editor_draft(newly_repeating, kToday).error().problem, DraftProblem::RepeatStartsInPast);

  // An end date equal to the start passes.
  TaskDraft ends_on_start = titled_draft();
  ends_on_start.task.repeat = Repeat::Monthly;
  ends_on_start.start_text = "05.03.2025";
  // Deliberately far from the text below: the finished rule must end on 5 March 2025, which shows
  // that the text replaces the stored date.
  ends_on_start.task.repeat_rule.end = RepeatEnd::on(Date::ymd(2030, 1, 1));
  ends_on_start.repeat_end_text = "2025-03-05";
  const auto task = validate_editor_draft(ends_on_start, kToday);
  ASSERT_TRUE(task.ok());
  EXPECT_EQ(task->repeat_rule.end, RepeatEnd::on(kToday));
}

TEST(DraftValidationTest, TheRuleKeepsOnlyWhatItsKindUses) {
  // Filled with parts that belong to different kinds, so each case shows what is cut away and what
  // survives.
  RepeatRule full;
  full.interval = 2;
  full.weekdays = {true, false, true, false, false, false, false};
  full.calendar_days = {{MonthPattern::day(15), 6}, {MonthPattern::weekday(MonthWeek::Last, 4), std::nullopt}};
  const std::vector<CalendarDay> without_months = {{MonthPattern::day(15), std::nullopt},
                                                   {MonthPattern::weekday(MonthWeek::Last, 4), std::nullopt}};
  // For one repeat kind, says whether the weekdays stay and which calendar days must be left.
  struct Case {
    Repeat kind;
    bool weekdays_kept;
    std::vector<CalendarDay> calendar_days;
  };
  const std::vector<Case> cases = {
      {Repeat::Daily, false, {}},
      {Repeat::Weekly, true, {}},
      {Repeat::Monthly, false, without_months},
      {Repeat::Yearly, false, full.calendar_days},
      {Repeat::AfterCompletion, false, {}},
  };
  for (const Case& c : cases) {
    TaskDraft draft = titled_draft();
    draft.start_text = "05.03.2025";
    draft.task.repeat = c.kind;
    draft.task.repeat_rule = full;
    draft.task.repeat_after_completion = true;
    const auto task = validate_editor_draft(draft, kToday);
    ASSERT_TRUE(task.ok()) << static_cast<int>(c.kind);
    EXPECT_EQ(task->repeat_rule.interval, 2u);
    EXPECT_EQ(task->repeat_rule.weekdays, c.weekdays_kept ? full.weekdays : (std::array<bool, 7>{}));
    EXPECT_EQ(task->repeat_rule.calendar_days, c.calendar_days) << static_cast<int>(c.kind);
    // The flag was set for every kind in the table, and only AfterCompletion clears it.
    EXPECT_EQ(task->repeat_after_completion, c.kind != Repeat::AfterCompletion) << static_cast<int>(c.kind);
  }
}

TEST(DraftValidationTest, NoRepetitionResetsTheRuleUnlessAnOccurrence) {
  TaskDraft draft = titled_draft();
  // Leftovers of a repeat on a draft that does not repeat; all three values must be gone from the
  // finished task.
  draft.task.repeat_rule.interval = 3;
  draft.task.repeat_rule.end = RepeatEnd::after(4);
  draft.task.repeat_after_completion = true;
  auto task = validate_editor_draft(draft, kToday);
  ASSERT_TRUE(task.ok());
  EXPECT_TRUE(task->repeat_rule.is_default());
  EXPECT_FALSE(task->repeat_after_completion);

  draft.task.series_id = 40;
  // The date of the series is what the validator looks at, so the same rule that was reset above
  // is now kept whole.
  draft.task.series_date = kToday;
  task = validate_editor_draft(draft, kToday);
  ASSERT_TRUE(task.ok());
  EXPECT_EQ(task->repeat_rule, draft.task.repeat_rule);
  EXPECT_TRUE(task->repeat_after_completion);
}

TEST(DraftValidationTest, TagsAndTheChecklistComeFromTheirTexts) {
  TaskDraft draft = titled_draft();
  // Traced by piece: "#Work" gives "work", the second "work" is a repeat, the blank piece is
  // dropped, "#home#" loses only its leading '#', and "Deep Work" keeps its inner space.
  draft.tags_text = " #Work , work ,  , #home# ,  Deep Work ";
  // Only the blank line goes. " Passport " keeps its spaces, because of the checklist texts only
  // the pending item is trimmed.
  draft.task.checklist = {{"Tickets", true}, {"   ", false}, {" Passport ", false}};
  draft.new_item_text = "  Buy milk ";
  const TaskDraft before = draft;
  const auto task = validate_editor_draft(draft, kToday);
  ASSERT_TRUE(task.ok());
  EXPECT_EQ(task->tags, (std::vector<std::string>{"work", "home#", "deep work"}));
  EXPECT_EQ(task->checklist,
            (std::vector<ChecklistItem>{{"Tickets", true}, {" Passport ", false}, {"Buy milk", false}}));
  EXPECT_EQ(draft, before);

  // Lower-casing reaches beyond ASCII, so both spellings are one tag, and "##" is stripped to
  // nothing.
  EXPECT_EQ(read_tags_text("ÉTÉ, été,##"), std::vector<std::string>{"été"});
  EXPECT_TRUE(read_tags_text("").empty());
}

TEST(DraftValidationTest, EveryMessageInBothLanguages) {
  const std::vector<std::pair<DraftProblem, std::pair<const char*, const char*>>> some = {
      {DraftProblem::BlankTitle, {"Enter a title.", "Введите название."}},
      {DraftProblem::NoOccurrences,
       {"This schedule has no occurrences.", "По этому расписанию не получается ни одной даты повтора."}},
      {DraftProblem::RepeatEndsBeforeStart,
       {"The repeat must end on or after the start date.", "Окончание повтора должно быть в день начала или позже."}},
  };
  for (const auto& [problem, texts] : some) {
    LanguageScope english(Language::English);
    EXPECT_STREQ(draft_problem_message(problem), texts.first);
    // Takes over from the English scope above until this pass of the loop ends.
    LanguageScope russian(Language::Russian);
    EXPECT_STREQ(draft_problem_message(problem), texts.second);
  }
  // Walks the values from 0 up to NoOccurrences, so a problem added after that one would not be
  // reached until this bound is moved.
  for (int i = 0; i <= static_cast<int>(DraftProblem::NoOccurrences); ++i) {
    const auto problem = static_cast<DraftProblem>(i);
    std::string english;
    {
      LanguageScope scope(Language::English);
      english = draft_problem_message(problem);
    }
    LanguageScope scope(Language::Russian);
    const std::string russian = draft_problem_message(problem);
    EXPECT_FALSE(english.empty()) << i;
    EXPECT_FALSE(russian.empty()) << i;
    EXPECT_NE(english, russian) << i;
  }
  // The message is fixed when validation runs.
  TaskDraft draft = titled_draft();
  draft.task.title = "";
  // Validated in Russian but read after the switch to English: a message looked up only on reading
  // would come out in English.
  LanguageScope russian(Language::Russian);
  const auto result = validate_editor_draft(draft, kToday);
  LanguageScope english(Language::English);
  EXPECT_EQ(result.error().message, "Введите название.");
}

}  // namespace
}  // namespace planner::workspace
