/*
 * Checks how a task becomes the editor's draft and how the draft's date and time texts are written
 * and read. The first three tests build a draft with task_to_draft and then look at its texts or
 * change its time through draft_set_time, which also moves the reminder. The remaining tests go
 * through the text helpers directly: tidying a typed date, formatting and reading back, and the
 * error for an unreadable date, whose message depends on the language scope in force.
 */
#include "workspace/app/task_draft.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/app/draft_text_forms.h"
#include "workspace/planning/testing/language_scope.h"

namespace planner::workspace {
namespace {

TEST(TaskDraftTest, DraftHoldsTheTaskAndTheTextsOfItsFields) {
  Task task;
  task.id = 12;
  task.title = "Trip";
  task.start = Date::ymd(2025, 3, 5);
  task.due = Date::ymd(2025, 12, 24);
  // The seconds are there to be lost: 9:05:30 must show as "09:05", since the time text holds
  // hours and minutes only.
  task.time = TimeOfDay::hms(9, 5, 30);
  task.estimate_minutes = 45;
  task.tags = {"work", "home"};
  task.repeat = Repeat::Weekly;
  task.repeat_rule.end = RepeatEnd::on(Date::ymd(2026, 1, 2));

  const TaskDraft draft = task_to_draft(task);
  EXPECT_EQ(draft.task, task);
  EXPECT_EQ(draft.start_text, "05.03.2025");
  EXPECT_EQ(draft.due_text, "24.12.2025");
  EXPECT_EQ(draft.time_text, "09:05");
  EXPECT_EQ(draft.estimate_text, "45");
  EXPECT_EQ(draft.tags_text, "work, home");
  EXPECT_EQ(draft.repeat_end_text, "02.01.2026");
  EXPECT_EQ(draft.initial_repeat, Repeat::Weekly);
  EXPECT_EQ(draft.open_section, std::nullopt);
  EXPECT_TRUE(draft.focus_title);
  EXPECT_EQ(draft.save_notice, SaveNotice::none());
  EXPECT_EQ(draft.save_progress, SaveProgress::Idle);
  EXPECT_EQ(draft.new_item_text, "");
}

TEST(TaskDraftTest, EmptyFieldsCountEndsAndEvents) {
  Task task;
  task.start = Date::ymd(2025, 3, 5);
  task.repeat = Repeat::Daily;
  // An end after a count has no date to show, so repeat_end_text stays empty although the rule
  // does end.
  task.repeat_rule.end = RepeatEnd::after(10);
  const TaskDraft plain = task_to_draft(task);
  EXPECT_EQ(plain.start_text, "05.03.2025");
  EXPECT_EQ(plain.time_text, "");
  EXPECT_EQ(plain.due_text, "");
  EXPECT_EQ(plain.estimate_text, "");
  EXPECT_EQ(plain.tags_text, "");
  EXPECT_EQ(plain.repeat_end_text, "");
  EXPECT_FALSE(plain.task.reminder);

  // The same task marked as an event opens with its dates section unfolded; the draft of the plain
  // task in the test above opens with none.
  task.event = true;
  EXPECT_EQ(task_to_draft(task).open_section, EditorSection::Dates);
}

TEST(TaskDraftTest, SettingTheTimeFlipsTheReminderOnlyWhenDateAndTimeFlip) {
  TaskDraft draft = task_to_draft(Task{});
  // Only the text is filled in and task.start stays unset, so the reminder rule has to go by what
  // is typed in the date field.
  draft.start_text = "05.03.2025";
  draft_set_time(draft, TimeOfDay::hms(9, 0));
  EXPECT_EQ(draft.time_text, "09:00");
  EXPECT_TRUE(draft.task.reminder);

  // The user switches it off; another time keeps it off.
  draft.task.reminder = false;
  draft_set_time(draft, TimeOfDay::hms(10, 15));
  EXPECT_EQ(draft.time_text, "10:15");
  EXPECT_FALSE(draft.task.reminder);

  // Switched on again, clearing the time switches it off.
  draft.task.reminder = true;
  draft_set_time(draft, std::nullopt);
  EXPECT_EQ(draft.time_text, "");
  EXPECT_FALSE(draft.task.reminder);

  // Without a start date the reminder is never touched, whatever its state.
  TaskDraft undated = task_to_draft(Task{});
  // A start text of blanks alone counts as no date.
  undated.start_text = "  ";
  undated.task.reminder = true;
  draft_set_time(undated, TimeOfDay::hms(9, 0));
  EXPECT_TRUE(undated.task.reminder);
  undated.task.reminder = false;
  draft_set_time(undated, TimeOfDay::hms(11, 0));
  draft_set_time(undated, std::nullopt);
  EXPECT_FALSE(undated.task.reminder);
}

TEST(DraftTextFormsTest, DateFieldsShowTheCanonicalFormOnceLeft) {
  // A readable date is rewritten, blanks trimmed and zeros added. Anything else stays exactly as
  // typed so the user can correct it: 31 February does not exist, "05.03." has no year and "005"
  // has too many digits for a day.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2025-03-05", "05.03.2025"}, {" 5.3.2025 ", "05.03.2025"},   {"05.03.2025", "05.03.2025"},
      {"31.02.2025", "31.02.2025"}, {"5 March", "5 March"},         {"", ""},
      {"05.03.", "05.03."},         {"005.03.2025", "005.03.2025"},
  };
  for (const auto& [typed, shown] : cases) EXPECT_EQ(canonical_date_text(typed), shown) << typed;
}

TEST(DraftTextFormsTest, DatesAndTimesReadBack) {
  for (const Date date : {Date::ymd(2025, 3, 5), Date::ymd(5, 1, 9), Date::earliest(), Date::latest()})
    EXPECT_EQ(read_draft_date(format_draft_date(date)), date) << format_draft_date(date);
  EXPECT_EQ(format_draft_date(Date::ymd(5, 1, 9)), "09.01.0005");
  // A year beyond four digits is written with a plus sign, and the round trip above shows that
  // this form reads back too. Year 32768 is one past the latest, so it reads as no date.
  EXPECT_EQ(format_draft_date(Date::latest()), "31.12.+32767");
  EXPECT_EQ(read_draft_date("1.1.32768"), std::nullopt);

  EXPECT_EQ(read_draft_time(" 9:05 "), TimeOfDay::hms(9, 5));
  EXPECT_EQ(read_draft_time("23:59"), TimeOfDay::hms(23, 59));
  for (const char* bad : {"24:00", "9.05", "09:05:00", "", "9"}) EXPECT_EQ(read_draft_time(bad), std::nullopt) << bad;
}

TEST(DraftTextFormsTest, ParsingADateGivesNothingADateOrTheMessage) {
  EXPECT_EQ(parse_draft_date(" \t").value(), std::nullopt);
  EXPECT_EQ(parse_draft_date("2025-03-05").value(), Date::ymd(2025, 3, 5));
  LanguageScope english(Language::English);
  EXPECT_EQ(parse_draft_date("March 5").error(), (DraftError{DraftProblem::BadDate, "Enter the date as DD.MM.YYYY."}));
  // Opened while the English scope is still alive; the inner scope decides the language of the
  // message.
  LanguageScope russian(Language::Russian);
  EXPECT_EQ(parse_draft_date("5/3/2025").error().message, "Введите дату в формате ДД.ММ.ГГГГ.");
}

}  // namespace
}  // namespace planner::workspace
