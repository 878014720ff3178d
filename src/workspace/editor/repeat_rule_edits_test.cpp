/*
 * Exercises the rules behind the Repeat section directly on Task, RepeatRule and TaskDraft values,
 * with no window or frame involved. Most tests apply a short series of user actions to one value
 * and compare what is stored after a step, so later steps depend on the state left by earlier
 * ones. The preview is checked by a table of drafts, followed by its texts in two languages.
 * Reference dates are passed in as arguments, so results do not depend on the day the tests run.
 */
#include "workspace/editor/repeat_rule_edits.h"

#include <gtest/gtest.h>

#include "workspace/planning/testing/language_scope.h"

namespace planner::workspace {
namespace {

// The two dates differ in day of the month and in weekday, so a result shows which one it came
// from: the 5th is weekday index 2 and the 7th is index 4, counting from Monday as 0.
const Date kWednesday = Date::ymd(2025, 3, 5);
const Date kFriday = Date::ymd(2025, 3, 7);

Date day(std::int32_t y, std::uint32_t m, std::uint32_t d) { return Date::ymd(y, m, d); }

// The start text is set after the conversion from the task, as if the user had typed it, so it may
// hold something that is no date at all.
TaskDraft draft_of(Repeat kind, std::string start_text) {
  Task task;
  task.repeat = kind;
  TaskDraft draft = task_to_draft(task);
  draft.start_text = std::move(start_text);
  return draft;
}

TEST(RepeatKindTest, EnteringMonthlyOrYearlyResetsTheDaysAndLeavingKeepsTheWeekdays) {
  Task task;
  task.repeat = Repeat::Weekly;
  task.repeat_rule.weekdays = {true, false, true, false, false, false, false};
  // Day 20 differs from the day 1 set on entry, so a missing reset would show.
  task.repeat_rule.calendar_days = {CalendarDay{MonthPattern::day(20), std::nullopt}};

  set_repeat_kind(task, Repeat::Monthly);
  EXPECT_EQ(task.repeat_rule.calendar_days, (std::vector{CalendarDay{MonthPattern::day(1), std::nullopt}}));
  // Going from Monthly straight to Yearly is an entry too: day 1 without a month becomes day 1 of
  // month 1.
  set_repeat_kind(task, Repeat::Yearly);
  EXPECT_EQ(task.repeat_rule.calendar_days, (std::vector{CalendarDay{MonthPattern::day(1), 1u}}));
  set_repeat_kind(task, Repeat::Weekly);
  EXPECT_EQ(task.repeat, Repeat::Weekly);
  EXPECT_EQ(task.repeat_rule.weekdays, (std::array<bool, 7>{true, false, true, false, false, false, false}));

  // Choosing the kind it has already changes nothing.
  task.repeat = Repeat::Monthly;
  // Stored directly, since entering Monthly through set_repeat_kind would have put day 1 here.
  task.repeat_rule.calendar_days = {CalendarDay{MonthPattern::day(15), std::nullopt}};
  set_repeat_kind(task, Repeat::Monthly);
  EXPECT_EQ(task.repeat_rule.calendar_days.front().pattern, MonthPattern::day(15));
}

TEST(CalendarDayTest, DefaultsComeFromTheReferenceDate) {
  EXPECT_EQ(default_calendar_day(Repeat::Monthly, kWednesday), (CalendarDay{MonthPattern::day(5), std::nullopt}));
  EXPECT_EQ(default_calendar_day(Repeat::Yearly, kWednesday), (CalendarDay{MonthPattern::day(5), 3u}));
  // Without a readable start the reference is today.
  EXPECT_EQ(repeat_reference_date(draft_of(Repeat::Monthly, "05.03.2025"), kFriday), kWednesday);
  EXPECT_EQ(repeat_reference_date(draft_of(Repeat::Monthly, "soon"), kFriday), kFriday);
  EXPECT_EQ(repeat_reference_date(draft_of(Repeat::Monthly, ""), kFriday), kFriday);
}

TEST(CalendarDayTest, AddDateStoresTheShownDefaultFirst) {
  RepeatRule rule;
  // The list starts empty, so one call stores two entries: 5 March, which the user was already
  // seeing, and then the new 1 January.
  add_calendar_day(rule, Repeat::Yearly, kWednesday);
  EXPECT_EQ(rule.calendar_days,
            (std::vector{CalendarDay{MonthPattern::day(5), 3u}, CalendarDay{MonthPattern::day(1), 1u}}));
  // The list now has entries, so a single one is appended and the size goes from 2 to 3. The
  // second 1 January is kept although it duplicates the first.
  add_calendar_day(rule, Repeat::Yearly, kWednesday);
  EXPECT_EQ(rule.calendar_days.size(), 3u);
}

TEST(CalendarDayTest, PatternChoiceTakesTheReferenceDate) {
  CalendarDay entry{MonthPattern::day(20), std::nullopt};
  choose_month_pattern(entry, true, kWednesday);
  EXPECT_EQ(entry.pattern, MonthPattern::weekday(MonthWeek::First, 2));  // Wednesday, Monday first
  choose_month_pattern(entry, true, kFriday);                            // the current pattern: nothing
  EXPECT_EQ(entry.pattern, MonthPattern::weekday(MonthWeek::First, 2));
  // Returning to a day of the month takes the 7th from the reference date; the original 20 is not
  // remembered.
  choose_month_pattern(entry, false, kFriday);
  EXPECT_EQ(entry.pattern, MonthPattern::day(7));
}

TEST(WeekdayTest, TheDefaultDayIsShownDisabledAndBecomesExplicitWithAClick) {
  RepeatRule rule;
  // The rule stores no weekday, so Friday at index 4 is shown on its behalf. Showing it leaves the
  // rule empty, which the first click below relies on.
  const std::array<bool, 7> shown = shown_weekdays(rule, kFriday);
  EXPECT_EQ(shown, (std::array<bool, 7>{false, false, false, false, true, false, false}));
  EXPECT_FALSE(weekday_toggle_enabled(shown, 4));
  EXPECT_TRUE(weekday_toggle_enabled(shown, 0));

  click_weekday(rule, kFriday, 4);  // the only day cannot be switched off
  EXPECT_EQ(rule.weekdays, (std::array<bool, 7>{}));
  // The flip applies to the shown selection, so Friday, implied until now, is stored together with
  // Monday.
  click_weekday(rule, kFriday, 0);
  EXPECT_EQ(rule.weekdays, (std::array<bool, 7>{true, false, false, false, true, false, false}));
  // With two days stored Friday is no longer the only one, so the same click that did nothing
  // before now removes it.
  click_weekday(rule, kFriday, 4);
  EXPECT_EQ(rule.weekdays, (std::array<bool, 7>{true, false, false, false, false, false, false}));
}

TEST(RepeatEndTest, AfterGivesFiveAndKeepsACountOnDateFillsTheText) {
  TaskDraft draft = draft_of(Repeat::Daily, "05.03.2025");
  choose_repeat_end(draft, RepeatEndChoice::After, kFriday);
  EXPECT_EQ(draft.task.repeat_rule.end, RepeatEnd::after(5));
  // 12 differs from the default 5, so choosing After again would reveal a count being overwritten.
  draft.task.repeat_rule.end = RepeatEnd::after(12);
  choose_repeat_end(draft, RepeatEndChoice::After, kFriday);
  EXPECT_EQ(draft.task.repeat_rule.end, RepeatEnd::after(12));

  // The end text is still empty at this point, so both the text and the end take the reference
  // date.
  choose_repeat_end(draft, RepeatEndChoice::OnDate, kWednesday);
  EXPECT_EQ(draft.repeat_end_text, "05.03.2025");
  EXPECT_EQ(draft.task.repeat_rule.end, RepeatEnd::on(kWednesday));
  EXPECT_EQ(repeat_end_choice(draft.task.repeat_rule.end), RepeatEndChoice::OnDate);

  // A typed end text stays; the end only changes when it is not a date already.
  draft.task.repeat_rule.end = RepeatEnd::never();
  draft.repeat_end_text = "31.12.2025";
  choose_repeat_end(draft, RepeatEndChoice::OnDate, kWednesday);
  EXPECT_EQ(draft.repeat_end_text, "31.12.2025");
  choose_repeat_end(draft, RepeatEndChoice::Never, kWednesday);
  EXPECT_EQ(draft.task.repeat_rule.end, RepeatEnd::never());
}

// One row of the preview table. The stored end and the end text are separate fields because the
// preview takes an end date from the text, and the rows let the two disagree.
struct PreviewCase {
  const char* name;
  Repeat kind;
  std::uint32_t interval;
  RepeatEnd end;
  std::string start_text;
  std::string end_text;
  Date today;
  std::vector<Date> dates;  // empty: no preview at all
};

TEST(RepeatPreviewTest, NextDatesOfTheRule) {
  const Date today = day(2026, 12, 14);
  // Without an earlier end the preview stops at three dates: interval 2 from the 14th gives 14, 16
  // and 18. The AfterCompletion row counts from its start, 1, 4 and 7 March 2025, although today
  // is far later.
  const std::vector<PreviewCase> cases = {
      {"daily from today",
       Repeat::Daily,
       1,
       RepeatEnd::never(),
       "14.12.2026",
       "",
       today,
       {today, day(2026, 12, 15), day(2026, 12, 16)}},
      {"interval 2",
       Repeat::Daily,
       2,
       RepeatEnd::never(),
       "14.12.2026",
       "",
       today,
       {today, day(2026, 12, 16), day(2026, 12, 18)}},
      {"an end after 2", Repeat::Daily, 1, RepeatEnd::after(2), "14.12.2026", "", today, {today, day(2026, 12, 15)}},
      {"after completion whatever today is",
       Repeat::AfterCompletion,
       3,
       RepeatEnd::never(),
       "01.03.2025",
       "",
       today,
       {day(2025, 3, 1), day(2025, 3, 4), day(2025, 3, 7)}},
      {"the end text is read, not the stored end",
       Repeat::Daily,
       1,
       RepeatEnd::on(day(2030, 1, 1)),
       "14.12.2026",
       "15.12.2026",
       today,
       {today, day(2026, 12, 15)}},
      {"a blank end text", Repeat::Daily, 1, RepeatEnd::on(day(2030, 1, 1)), "14.12.2026", "", today, {}},
      {"an unreadable end text", Repeat::Daily, 1, RepeatEnd::on(day(2030, 1, 1)), "14.12.2026", "later", today, {}},
      {"no readable start", Repeat::Daily, 1, RepeatEnd::never(), "", "", today, {}},
      {"does not repeat", Repeat::Never, 1, RepeatEnd::never(), "14.12.2026", "", today, {}},
  };
  for (const PreviewCase& c : cases) {
    TaskDraft draft = draft_of(c.kind, c.start_text);
    draft.task.repeat_rule.interval = c.interval;
    draft.task.repeat_rule.end = c.end;
    draft.repeat_end_text = c.end_text;
    const std::optional<RepeatPreview> preview = repeat_preview(draft, c.today);
    // An empty list stands for no preview at all, not for a preview without dates.
    if (c.dates.empty()) {
      EXPECT_FALSE(preview.has_value()) << c.name;
    } else {
      // The assertion must come before the dereference below. When it fails it leaves the whole
      // test, so later rows are not run.
      ASSERT_TRUE(preview.has_value()) << c.name;
      EXPECT_EQ(preview->dates, c.dates) << c.name;
    }
  }
}

TEST(RepeatPreviewTest, HeadingAndDatesInBothLanguages) {
  TaskDraft draft = draft_of(Repeat::AfterCompletion, "01.03.2025");
  {
    // The block ends the English scope before the Russian one begins.
    LanguageScope english{Language::English};
    EXPECT_EQ(repeat_preview(draft, kFriday)->heading, "If completed on schedule");
    draft.task.repeat = Repeat::Weekly;
    EXPECT_EQ(repeat_preview(draft, kFriday)->heading, "Upcoming dates");
    EXPECT_STREQ(repeat_interval_label(Repeat::Weekly), "Repeat every N weeks");
  }
  LanguageScope russian{Language::Russian};
  // The draft has been Weekly since the block above, so this is the heading for upcoming dates,
  // not the one for AfterCompletion.
  EXPECT_EQ(repeat_preview(draft, kFriday)->heading, "Ближайшие даты");
  EXPECT_STREQ(repeat_interval_label(Repeat::AfterCompletion), "Дней после выполнения");
  EXPECT_EQ(preview_dates_text({day(2025, 3, 1), day(2025, 3, 4)}), "01.03.2025, 04.03.2025");
}

}  // namespace
}  // namespace planner::workspace
