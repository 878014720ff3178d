/*
 * Checks recurrence dates in two ways: tables of dates worked out by hand, and a comparison on
 * random rules with a plain day-by-day answer. Rules come from small builders and are turned into
 * an iterator over a schedule and a date window, which is then drained into a list and compared as
 * text. Other tests call the pieces below the walk directly, such as interval clamping, period
 * numbers and the dates inside one period. The day-by-day answer shares effective_interval, the
 * count limit and clamp_to_repeat_end with the tested code, so those rest on the tables rather
 * than on the random comparison.
 */
#include "model/recurrence/occurrences.h"
#include "model/recurrence/test_dates.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace planner {
namespace {

using test_dates::d;
using test_dates::plus;

// Lists are compared as text so that a failure prints readable dates. Order and repeats both show
// in the string, and an empty list gives an empty string, which is what the rows expecting no
// dates compare with.
std::string show(const std::vector<Date>& dates) {
  std::string text;
  for (const Date& date : dates) text += date.to_string() + " ";
  return text;
}

// Neither number is checked here, so tests can build entries such as day 32 or month 13. Leaving
// out the month leaves it absent, which a yearly rule reads as the month of the series start.
CalendarDay day_of_month(std::uint32_t day, std::optional<std::uint32_t> month = {}) {
  return CalendarDay{MonthPattern::day(day), month};
}
// The weekday is passed on unreduced: 7 stays 7 in the entry, so a test using it exercises the
// modulo in the code that resolves the pattern.
CalendarDay weekday_of_month(MonthWeek week, std::uint32_t weekday) {
  return CalendarDay{MonthPattern::weekday(week, weekday), {}};
}

// The weekdays come last, so a weekly rule with flagged days has to pass `{}` for both the
// calendar days and the end. With the defaults, the result differs from a default RepeatRule in
// the interval alone.
RepeatRule rule_with(std::uint32_t interval, std::vector<CalendarDay> calendar_days = {}, RepeatEnd end = {},
                     std::array<bool, 7> weekdays = {}) {
  RepeatRule rule;
  rule.interval = interval;
  rule.weekdays = weekdays;
  rule.calendar_days = std::move(calendar_days);
  rule.end = end;
  return rule;
}

// Every date of the walk, with a guard so that a walk that fails to end fails the test instead.
std::vector<Date> walk(const RepeatRule& rule, Repeat kind, Date start, Date window_start, Date window_end,
                       std::size_t guard = 20000) {
  const RepeatSchedule schedule{rule, start, kind};
  OccurrenceIter iter = occurrence_iter_new(schedule, window_start, window_end);
  std::vector<Date> dates = collect_occurrences(iter, guard);
  // The comparison is strict, so a walk of exactly `guard` dates counts as endless too. A test
  // expecting that many dates must raise the guard.
  EXPECT_LT(dates.size(), guard) << "walk did not end";
  return dates;
}

// The window opens on the series start and runs to the latest date, so for a rule without an end
// it is `n` that stops the collection.
std::vector<Date> first_dates(const RepeatRule& rule, Repeat kind, Date start, std::size_t n) {
  const RepeatSchedule schedule{rule, start, kind};
  OccurrenceIter iter = occurrence_iter_new(schedule, start, Date::latest());
  return collect_occurrences(iter, n);
}

// Both sides of each limit are covered, 0 and 1 as well as 100 and 101. The largest 32-bit value
// would show a clamp made after a signed conversion: it would become -1 and end up as 1 instead of
// 100.
TEST(EffectiveIntervalTest, ZeroActsAsOneAndLargeValuesAsOneHundred) {
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {
      {0, 1}, {1, 1}, {7, 7}, {100, 100}, {101, 100}, {250, 100}, {4294967295u, 100}};
  for (auto [interval, effective] : cases) EXPECT_EQ(effective_interval(rule_with(interval)), effective) << interval;
}

// The first dates of a walk from the series start, for the patterns users rely on most.
TEST(OccurrenceWalkTest, FirstDatesOfEachPattern) {
  // Index 0 is Monday and index 4 Friday. In the two-week case the start, 3 January 2024, is a
  // Wednesday in the week of 1 January. That Monday lies before the start and is dropped, Friday
  // the 5th stays, the week of the 8th is skipped, and the 15th and 19th follow.
  constexpr std::array<bool, 7> kMondayFriday{true, false, false, false, true, false, false};
  struct Case {
    const char* name;
    Repeat kind;
    RepeatRule rule;
    Date start;
    std::vector<Date> expected;
  };
  // Three rules for short months meet here. Day 31 means the last day, days 29 and 30 are exact
  // and skip months without them, and a rule with no entries clamps the start's own day. Clamped
  // dates are derived from the start, not from the previous date, so 28 February 2027 is followed
  // by 29 February 2028. The interval 250 acts as 100 months, or 8 years and 4 months: January
  // 2024 leads to May 2032.
  const Case cases[] = {
      {"monthly day 31, leap year",
       Repeat::Monthly,
       rule_with(1, {day_of_month(31)}),
       d(2024, 1, 31),
       {d(2024, 1, 31), d(2024, 2, 29), d(2024, 3, 31), d(2024, 4, 30), d(2024, 5, 31)}},
      {"monthly day 31, common year",
       Repeat::Monthly,
       rule_with(1, {day_of_month(31)}),
       d(2023, 1, 31),
       {d(2023, 1, 31), d(2023, 2, 28), d(2023, 3, 31), d(2023, 4, 30)}},
      {"monthly day 30 skips February",
       Repeat::Monthly,
       rule_with(1, {day_of_month(30)}),
       d(2023, 1, 30),
       {d(2023, 1, 30), d(2023, 3, 30), d(2023, 4, 30), d(2023, 5, 30)}},
      {"monthly from the 31st clamps",
       Repeat::Monthly,
       rule_with(1),
       d(2023, 1, 31),
       {d(2023, 1, 31), d(2023, 2, 28), d(2023, 3, 31), d(2023, 4, 30), d(2023, 5, 31)}},
      {"monthly clamping never drifts",
       Repeat::Monthly,
       rule_with(1),
       d(2024, 1, 31),
       {d(2024, 1, 31), d(2024, 2, 29), d(2024, 3, 31)}},
      {"yearly from 29 February",
       Repeat::Yearly,
       rule_with(1),
       d(2024, 2, 29),
       {d(2024, 2, 29), d(2025, 2, 28), d(2026, 2, 28), d(2027, 2, 28), d(2028, 2, 29)}},
      {"yearly on 29 February: leap years only",
       Repeat::Yearly,
       rule_with(1, {day_of_month(29, 2)}),
       d(2023, 1, 1),
       {d(2024, 2, 29), d(2028, 2, 29), d(2032, 2, 29)}},
      {"yearly on 29 February across 2100",
       Repeat::Yearly,
       rule_with(1, {day_of_month(29, 2)}),
       d(2096, 3, 1),
       {d(2104, 2, 29), d(2108, 2, 29)}},
      {"yearly on a day of the start's month",
       Repeat::Yearly,
       rule_with(1, {day_of_month(10)}),
       d(2024, 5, 20),
       {d(2025, 5, 10), d(2026, 5, 10)}},
      {"yearly on two months",
       Repeat::Yearly,
       rule_with(1, {day_of_month(1, 12), day_of_month(1, 3)}),
       d(2024, 1, 1),
       {d(2024, 3, 1), d(2024, 12, 1), d(2025, 3, 1)}},
      {"repeated calendar days once each, in order",
       Repeat::Monthly,
       rule_with(1, {day_of_month(15), day_of_month(1), day_of_month(15)}),
       d(2024, 1, 1),
       {d(2024, 1, 1), d(2024, 1, 15), d(2024, 2, 1), d(2024, 2, 15)}},
      {"last Friday",
       Repeat::Monthly,
       rule_with(1, {weekday_of_month(MonthWeek::Last, 4)}),
       d(2024, 1, 1),
       {d(2024, 1, 26), d(2024, 2, 23), d(2024, 3, 29), d(2024, 4, 26), d(2024, 5, 31)}},
      {"first Monday (weekday 7)",
       Repeat::Monthly,
       rule_with(1, {weekday_of_month(MonthWeek::First, 7)}),
       d(2024, 1, 1),
       {d(2024, 1, 1), d(2024, 2, 5), d(2024, 3, 4), d(2024, 4, 1)}},
      {"fourth Sunday",
       Repeat::Monthly,
       rule_with(1, {weekday_of_month(MonthWeek::Fourth, 6)}),
       d(2024, 3, 1),
       {d(2024, 3, 24), d(2024, 4, 28), d(2024, 5, 26)}},
      {"last Sunday on a month's last day",
       Repeat::Monthly,
       rule_with(1, {weekday_of_month(MonthWeek::Last, 6)}),
       d(2024, 3, 1),
       {d(2024, 3, 31), d(2024, 4, 28)}},
      {"first Monday before the start is dropped",
       Repeat::Monthly,
       rule_with(1, {weekday_of_month(MonthWeek::First, 0)}),
       d(2024, 1, 2),
       {d(2024, 2, 5), d(2024, 3, 4)}},
      {"weekly on the start's weekday",
       Repeat::Weekly,
       rule_with(1),
       d(2024, 1, 3),
       {d(2024, 1, 3), d(2024, 1, 10), d(2024, 1, 17)}},
      {"every second week, Monday and Friday, from a Wednesday",
       Repeat::Weekly,
       rule_with(2, {}, {}, kMondayFriday),
       d(2024, 1, 3),
       {d(2024, 1, 5), d(2024, 1, 15), d(2024, 1, 19), d(2024, 1, 29), d(2024, 2, 2)}},
      {"daily interval 0 acts as 1",
       Repeat::Daily,
       rule_with(0),
       d(2024, 1, 1),
       {d(2024, 1, 1), d(2024, 1, 2), d(2024, 1, 3)}},
      {"daily interval 250 acts as 100",
       Repeat::Daily,
       rule_with(250),
       d(2024, 1, 1),
       {d(2024, 1, 1), d(2024, 4, 10), d(2024, 7, 19)}},
      {"monthly interval 250 acts as 100",
       Repeat::Monthly,
       rule_with(250),
       d(2024, 1, 15),
       {d(2024, 1, 15), d(2032, 5, 15), d(2040, 9, 15)}},
      {"weekly interval 0 acts as 1", Repeat::Weekly, rule_with(0), d(2024, 1, 3), {d(2024, 1, 3), d(2024, 1, 10)}},
      {"count end of 3",
       Repeat::Daily,
       rule_with(1, {}, RepeatEnd::after(3)),
       d(2024, 1, 1),
       {d(2024, 1, 1), d(2024, 1, 2), d(2024, 1, 3)}},
      {"date end is inclusive",
       Repeat::Weekly,
       rule_with(1, {}, RepeatEnd::on(d(2024, 1, 17))),
       d(2024, 1, 3),
       {d(2024, 1, 3), d(2024, 1, 10), d(2024, 1, 17)}},
      {"count 0", Repeat::Daily, rule_with(1, {}, RepeatEnd::after(0)), d(2024, 1, 1), {}},
      {"kind Never", Repeat::Never, rule_with(1), d(2024, 1, 1), {}},
      {"kind AfterCompletion", Repeat::AfterCompletion, rule_with(1), d(2024, 1, 1), {}},
      {"month 13 and month 0 yield nothing",
       Repeat::Yearly,
       rule_with(1, {day_of_month(1, 13), day_of_month(1, 0)}),
       d(2024, 1, 1),
       {}},
      {"30 February never exists", Repeat::Yearly, rule_with(1, {day_of_month(30, 2)}), d(2024, 1, 1), {}},
      {"day 0 and day 32 never exist",
       Repeat::Monthly,
       rule_with(1, {day_of_month(0), day_of_month(32)}),
       d(2024, 1, 1),
       {}},
      {"every 12 months on the 30th from February",
       Repeat::Monthly,
       rule_with(12, {day_of_month(30)}),
       d(2024, 2, 1),
       {}},
  };
  for (const Case& c : cases) {
    // A row expecting nothing still asks for five dates. Asking for zero would give an empty list
    // whatever the rule does, and the row could not fail.
    const std::size_t n = c.expected.empty() ? 5 : c.expected.size();
    EXPECT_EQ(show(first_dates(c.rule, c.kind, c.start, n)), show(c.expected)) << c.name;
  }
}

TEST(OccurrenceWalkTest, WindowsAndEnds) {
  const Date jan1 = d(2024, 1, 1);
  // The count is used up from the series start, whatever the window: 1, 2 and 3 January. A window
  // opening on the 3rd therefore yields one date, not three.
  const RepeatRule count3 = rule_with(1, {}, RepeatEnd::after(3));
  const RepeatRule until3 = rule_with(1, {}, RepeatEnd::on(d(2024, 1, 3)));
  struct Case {
    const char* name;
    // A reference lets rows share `count3` and `until3`. Rows written with `rule_with(1)` bind it
    // to a temporary, which lives as long as `cases` because the rows are brace-initialised
    // aggregates. Giving Case a constructor taking the rule by reference would leave those
    // references dangling.
    const RepeatRule& rule;
    // Both ends belong to the window: from 2 January to 2 January still yields that day.
    Date window_start, window_end;
    std::vector<Date> expected;
  };
  const Case cases[] = {
      {"count with a window after the second occurrence", count3, d(2024, 1, 3), d(2024, 12, 31), {d(2024, 1, 3)}},
      {"count with a window after the last occurrence", count3, d(2024, 1, 4), d(2024, 12, 31), {}},
      {"count with a window inside the series", count3, d(2024, 1, 2), d(2024, 1, 2), {d(2024, 1, 2)}},
      {"date end includes the end day", until3, jan1, Date::latest(), {jan1, d(2024, 1, 2), d(2024, 1, 3)}},
      {"window from the end day", until3, d(2024, 1, 3), Date::latest(), {d(2024, 1, 3)}},
      {"window after a date end", until3, d(2024, 1, 4), Date::latest(), {}},
      {"reversed window", rule_with(1), d(2024, 1, 10), d(2024, 1, 5), {}},
      {"reversed window inside one period", rule_with(1), d(2024, 1, 2), d(2024, 1, 1), {}},
      {"window before the series start", rule_with(1), d(2023, 1, 1), d(2023, 12, 31), {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(show(walk(c.rule, Repeat::Daily, jan1, c.window_start, c.window_end)), show(c.expected)) << c.name;

  // A reversed window on a weekly and a monthly rule: the periods overlap but no date fits.
  EXPECT_TRUE(walk(rule_with(1), Repeat::Weekly, jan1, d(2024, 1, 15), d(2024, 1, 8)).empty());
  EXPECT_TRUE(walk(rule_with(1), Repeat::Monthly, jan1, d(2024, 3, 1), d(2024, 1, 31)).empty());
}

// The requested count equals the default guard of walk, so without the cap the walk would reach
// 20000 dates and fail there as well.
TEST(OccurrenceWalkTest, CountAbove9999ActsAs9999) {
  const Date start = d(2000, 1, 1);
  const std::vector<Date> dates =
      walk(rule_with(1, {}, RepeatEnd::after(20000)), Repeat::Daily, start, start, Date::latest());
  // A fatal assertion, because `back()` on the next line needs a list that is not empty.
  ASSERT_EQ(dates.size(), 9999u);
  // The first occurrence is the start itself, at offset 0, so the 9999th is at offset 9998.
  EXPECT_EQ(dates.back(), plus(start, 9998));
  // Counted from the series start, also when the window starts late.
  EXPECT_EQ(
      show(walk(rule_with(1, {}, RepeatEnd::after(20000)), Repeat::Daily, start, plus(start, 9998), Date::latest())),
      show({plus(start, 9998)}));
}

// An iterator that has returned nothing must keep returning nothing, so a caller may ask again
// without remembering that the walk ended. This is checked for a used-up count and for a rule that
// names no existing day.
TEST(OccurrenceWalkTest, OnceOverItStaysOver) {
  const RepeatRule rule = rule_with(1, {}, RepeatEnd::after(2));
  const RepeatSchedule schedule{rule, d(2024, 1, 1), Repeat::Daily};
  OccurrenceIter iter = occurrence_iter_new(schedule, d(2024, 1, 1), Date::latest());
  EXPECT_TRUE(occurrence_iter_next(iter));
  EXPECT_TRUE(occurrence_iter_next(iter));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(occurrence_iter_next(iter));

  // Also after giving up on empty periods.
  const RepeatRule never = rule_with(1, {day_of_month(30, 2)});
  const RepeatSchedule yearly{never, d(2024, 1, 1), Repeat::Yearly};
  OccurrenceIter empty = occurrence_iter_new(yearly, d(2024, 1, 1), Date::latest());
  // The window runs to the latest date and no year has a 30 February, so this call returns by
  // giving up. The second call checks that the iterator remembers having done so.
  EXPECT_FALSE(occurrence_iter_next(empty));
  EXPECT_FALSE(occurrence_iter_next(empty));
}

// Walks that run into either end of the representable range stop cleanly.
TEST(OccurrenceWalkTest, EndsOfTheDateRange) {
  // With each weekday flagged, a weekly walk lists consecutive days, so a week cut short by the
  // end of the range shows exactly where it was cut.
  constexpr std::array<bool, 7> kEveryDay{true, true, true, true, true, true, true};
  const Date last = Date::latest();
  const Date first = Date::earliest();
  // Weekdays count from 0 for Monday, so subtracting the weekday gives the Monday on or before the
  // latest date. The cast comes before the minus sign so that the negation is done on a signed
  // value; an unsigned one would wrap to a huge positive number.
  const Date last_monday = plus(last, -static_cast<std::int64_t>(last.weekday()));
  struct Case {
    const char* name;
    Repeat kind;
    RepeatRule rule;
    Date start;
    std::vector<Date> expected;
    // Rows starting at the earliest date need a limit: a full walk from there to the latest date
    // would give far more dates than the guard of walk allows.
    std::size_t take = 0;  // 0: the whole walk
  };
  // The step after the last expected date would leave the range, and the walk must end there
  // without an error. At interval 100 from 150 days before the end, one step lands 50 days before
  // it and the next would pass it. For 29 February the last leap year in range is 32764, since
  // 32768 is beyond the final year, 32767.
  const Case cases[] = {
      {"daily", Repeat::Daily, rule_with(1), plus(last, -1), {plus(last, -1), last}},
      {"daily, large interval", Repeat::Daily, rule_with(100), plus(last, -150), {plus(last, -150), plus(last, -50)}},
      {"weekly every day",
       Repeat::Weekly,
       rule_with(1, {}, {}, kEveryDay),
       plus(last, -2),
       {plus(last, -2), plus(last, -1), last}},
      {"weekly", Repeat::Weekly, rule_with(1), plus(last, -10), {plus(last, -10), plus(last, -3)}},
      {"monthly", Repeat::Monthly, rule_with(1), d(32767, 10, 31), {d(32767, 10, 31), d(32767, 11, 30), last}},
      {"monthly on the 30th, every 100 months",
       Repeat::Monthly,
       rule_with(100, {day_of_month(30)}),
       d(32767, 12, 1),
       {d(32767, 12, 30)}},
      {"monthly on the 30th of February only", Repeat::Monthly, rule_with(12, {day_of_month(30)}), d(32700, 2, 1), {}},
      {"yearly", Repeat::Yearly, rule_with(1), d(32766, 3, 1), {d(32766, 3, 1), d(32767, 3, 1)}},
      {"yearly on 29 February",
       Repeat::Yearly,
       rule_with(1, {day_of_month(29, 2)}),
       d(32750, 1, 1),
       {d(32752, 2, 29), d(32756, 2, 29), d(32760, 2, 29), d(32764, 2, 29)}},
      {"last Monday of the last month",
       Repeat::Monthly,
       rule_with(1, {weekday_of_month(MonthWeek::Last, 0)}),
       d(32767, 12, 1),
       {last_monday}},
      {"weekly from the earliest date",
       Repeat::Weekly,
       rule_with(1, {}, {}, kEveryDay),
       first,
       {first, plus(first, 1)},
       2},
      {"monthly from the earliest date", Repeat::Monthly, rule_with(1), first, {first, d(-32767, 2, 1)}, 2},
  };
  for (const Case& c : cases) {
    const std::vector<Date> dates =
        c.take ? first_dates(c.rule, c.kind, c.start, c.take) : walk(c.rule, c.kind, c.start, c.start, last);
    EXPECT_EQ(show(dates), show(c.expected)) << c.name;
  }
}

TEST(ResolveCalendarDayTest, MonthsAndPatterns) {
  // A default rule is enough for the two schedules below, because the entry to resolve is passed
  // separately; they differ in kind alone.
  const RepeatRule rule;
  const RepeatSchedule yearly{rule, d(2024, 5, 20), Repeat::Yearly};
  const RepeatSchedule monthly{rule, d(2024, 5, 20), Repeat::Monthly};
  const Date feb = d(2023, 2, 1);
  // Day 31 becomes the 28th because it stands for the last day of the month. Day 29, checked next,
  // is exact and gives nothing in February 2023.
  EXPECT_EQ(resolve_calendar_day(feb, false, monthly, day_of_month(31)), d(2023, 2, 28));
  EXPECT_EQ(resolve_calendar_day(feb, false, monthly, day_of_month(29)), std::nullopt);
  // A monthly rule ignores the entry's month.
  EXPECT_EQ(resolve_calendar_day(feb, false, monthly, day_of_month(3, 7)), d(2023, 2, 3));
  // A yearly rule takes the entry's month, else the start's month, in the period's year.
  EXPECT_EQ(resolve_calendar_day(feb, true, yearly, day_of_month(3, 7)), d(2023, 7, 3));
  // The month comes from the start (May 2024) but the year from the period (2023).
  EXPECT_EQ(resolve_calendar_day(feb, true, yearly, day_of_month(3)), d(2023, 5, 3));
  EXPECT_EQ(resolve_calendar_day(feb, true, yearly, day_of_month(3, 13)), std::nullopt);
  EXPECT_EQ(resolve_calendar_day(feb, true, yearly, day_of_month(3, 0)), std::nullopt);
  EXPECT_EQ(last_day_of_month(d(2024, 2, 10)), d(2024, 2, 29));
  // The result keeps the order of the entries and leaves out the missing 30th: 15, 30, 1 gives the
  // 15th and then the 1st. Sorting and removing duplicates, which the walk's results show, are
  // thus not done by this function.
  EXPECT_EQ(calendar_days_in_month(feb, false,
                                   RepeatSchedule{rule_with(1, {day_of_month(15), day_of_month(30), day_of_month(1)}),
                                                  d(2023, 1, 1), Repeat::Monthly}),
            (std::vector<Date>{d(2023, 2, 15), d(2023, 2, 1)}));
}

TEST(PeriodIndexTest, PeriodsOfEachKind) {
  const RepeatRule every2 = rule_with(2);
  // A start in the middle of a week shows that weekly periods are aligned to Mondays. With
  // interval 2, period 0 covers 1 to 14 January, so 15 January is in period 1 though it is just 12
  // days after the start.
  const Date wednesday = d(2024, 1, 3);
  struct Case {
    Repeat kind;
    Date date;
    std::uint32_t expected;
  };
  // Daily periods count from the start itself: the 3rd and 4th are period 0, the 5th begins period
  // 1. Months and years count by calendar, so 1 March and 1 January 2026 open new periods. A date
  // before the start gives 0, not a negative number wrapped into the unsigned result, and kinds
  // without periods give 0 as well.
  const Case cases[] = {
      {Repeat::Daily, d(2023, 12, 1), 0},   {Repeat::Daily, d(2024, 1, 4), 0},
      {Repeat::Daily, d(2024, 1, 5), 1},    {Repeat::Weekly, d(2024, 1, 7), 0},
      {Repeat::Weekly, d(2024, 1, 14), 0},  {Repeat::Weekly, d(2024, 1, 15), 1},
      {Repeat::Monthly, d(2024, 2, 29), 0}, {Repeat::Monthly, d(2024, 3, 1), 1},
      {Repeat::Yearly, d(2025, 12, 31), 0}, {Repeat::Yearly, d(2026, 1, 1), 1},
      {Repeat::Never, d(2030, 1, 1), 0},    {Repeat::AfterCompletion, d(2030, 1, 1), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(period_index(RepeatSchedule{every2, wednesday, c.kind}, c.date), c.expected)
        << static_cast<int>(c.kind) << " " << c.date.to_string();
  // The widest possible distance, roughly 24 million days, must survive the calculation; with
  // interval 2 the index is half of it, rounded down.
  EXPECT_EQ(period_index(RepeatSchedule{every2, Date::earliest(), Repeat::Daily}, Date::latest()),
            static_cast<std::uint32_t>((Date::latest().days_since_epoch() - Date::earliest().days_since_epoch()) / 2));
}

TEST(WeeklyDatesTest, FlaggedDaysInOrder) {
  const Date monday = d(2024, 1, 1);
  // Flags are offsets from the Monday passed in: index 1 gives 2 January and index 6 gives 7
  // January.
  EXPECT_EQ(weekly_dates(monday, {false, true, false, false, false, false, true}),
            (std::vector<Date>{d(2024, 1, 2), d(2024, 1, 7)}));
  // No flags means no dates here. The fallback to the start's weekday, seen in the weekly walks,
  // has to be applied before this function is called.
  EXPECT_TRUE(weekly_dates(monday, {}).empty());
  // The week of the latest date runs past it: those days are left out.
  const Date last_monday = plus(Date::latest(), -static_cast<std::int64_t>(Date::latest().weekday()));
  EXPECT_EQ(weekly_dates(last_monday, {true, true, true, true, true, true, true}).back(), Date::latest());
}

// `from` works differently by kind. Calendar kinds list dates from the later of `from` and the
// series start, while an after-completion preview begins at the start even when `from` is years
// later, as the first row shows.
TEST(TaskOccurrencesTest, PreviewOfAtMostThreeDates) {
  const Date day = d(2024, 3, 10);
  struct Case {
    const char* name;
    RepeatRule rule;
    Repeat kind;
    Date from;
    std::vector<Date> expected;
  };
  // Ends are still measured from the series start. A count of 5 covers offsets 0 to 4, so a
  // preview from offset 3 has two dates left. With interval 2 and an end at offset 3, offsets 0
  // and 2 fit and 4 does not.
  const Case cases[] = {
      {"after completion every 2 days",
       rule_with(2),
       Repeat::AfterCompletion,
       d(2030, 1, 1),
       {day, plus(day, 2), plus(day, 4)}},
      {"after completion, count 2",
       rule_with(2, {}, RepeatEnd::after(2)),
       Repeat::AfterCompletion,
       day,
       {day, plus(day, 2)}},
      {"after completion, count 0", rule_with(2, {}, RepeatEnd::after(0)), Repeat::AfterCompletion, day, {}},
      {"after completion, end before the start",
       rule_with(2, {}, RepeatEnd::on(plus(day, -1))),
       Repeat::AfterCompletion,
       day,
       {}},
      {"after completion, end on the second date",
       rule_with(2, {}, RepeatEnd::on(plus(day, 3))),
       Repeat::AfterCompletion,
       day,
       {day, plus(day, 2)}},
      {"after completion, interval 250",
       rule_with(250),
       Repeat::AfterCompletion,
       day,
       {day, plus(day, 100), plus(day, 200)}},
      {"daily from today", rule_with(1), Repeat::Daily, plus(day, 5), {plus(day, 5), plus(day, 6), plus(day, 7)}},
      {"daily before the start", rule_with(1), Repeat::Daily, plus(day, -5), {day, plus(day, 1), plus(day, 2)}},
      {"count counts past occurrences",
       rule_with(1, {}, RepeatEnd::after(5)),
       Repeat::Daily,
       plus(day, 3),
       {plus(day, 3), plus(day, 4)}},
      {"count capped at 9999",
       rule_with(1, {}, RepeatEnd::after(20000)),
       Repeat::Daily,
       plus(day, 9998),
       {plus(day, 9998)}},
      {"from after the last counted one",
       rule_with(1, {}, RepeatEnd::after(20000)),
       Repeat::Daily,
       plus(day, 9999),
       {}},
      {"from after a date end", rule_with(1, {}, RepeatEnd::on(plus(day, 3))), Repeat::Daily, plus(day, 4), {}},
      {"from the date end", rule_with(1, {}, RepeatEnd::on(plus(day, 3))), Repeat::Daily, plus(day, 3), {plus(day, 3)}},
      {"never", rule_with(1), Repeat::Never, day, {}},
      {"yearly on 30 February", rule_with(1, {day_of_month(30, 2)}), Repeat::Yearly, day, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(show(task_occurrences(c.rule, c.kind, day, c.from)), show(c.expected)) << c.name;

  EXPECT_EQ(after_completion_preview(rule_with(1), day, 0).size(), 0u);
  // Five dates are asked for and two are representable, so the preview comes back shorter.
  EXPECT_EQ(show(after_completion_preview(rule_with(1), plus(Date::latest(), -1), 5)),
            show({plus(Date::latest(), -1), Date::latest()}));
}

// An independent answer to "is this day an occurrence?", one day at a time, without periods.
bool pattern_matches(const MonthPattern& pattern, Date date) {
  if (const MonthPattern::Day* day = pattern.as_day()) {
    // Day 31 matches the last day of whatever month the date is in. Other numbers must match
    // exactly, so 0 and 32 match no date and 30 matches none in February.
    if (day->day == 31) return date.day() == date.days_in_month();
    return day->day == date.day();
  }
  // The variant holds either a Day or a Weekday, so once `as_day` has returned null this pointer
  // can be dereferenced.
  const MonthPattern::Weekday& weekday = *pattern.as_weekday();
  if (date.weekday() != weekday.weekday % 7) return false;
  // The last such weekday is the one from which a further week leaves the month. With 31 days that
  // holds from the 25th on, as 25 + 7 is 32.
  if (weekday.week == MonthWeek::Last) return date.day() + 7 > date.days_in_month();
  // Days 1 to 7 give 0, days 8 to 14 give 1, and so on, which relies on MonthWeek running from
  // First = 0 to Fourth = 3. Days 29 to 31 give 4, the value of Last, so Last has to be handled
  // before this line.
  return (date.day() - 1) / 7 == static_cast<std::uint32_t>(weekday.week);
}

// Answers from the distance between the two dates in days, months or years, without building
// periods or keeping state between calls. Dates before the start are rejected first, so the
// distances below are not negative.
bool is_occurrence_day(const RepeatRule& rule, Repeat kind, Date start, Date date) {
  if (date < start) return false;
  const std::int64_t interval = effective_interval(rule);
  const std::int64_t days = date.days_since_epoch() - start.days_since_epoch();
  // Evaluated from left to right in signed 64-bit arithmetic, so a smaller month number in a later
  // year does not wrap: November 2020 to February 2021 is 12 + 2 - 11 = 3.
  const std::int64_t months = (std::int64_t{date.year()} - start.year()) * 12 + date.month() - start.month();
  const std::int64_t years = std::int64_t{date.year()} - start.year();
  // Clamps the start's day to the length of the date's own month: a start on the 31st matches 28
  // February 2023 and then 31 March again.
  const bool same_day_of_month = date.day() == std::min(start.day(), date.days_in_month());
  switch (kind) {
    case Repeat::Daily:
      return days % interval == 0;
    case Repeat::Weekly: {
      std::array<bool, 7> flags = rule.weekdays;
      if (flags == std::array<bool, 7>{}) flags[start.weekday()] = true;
      // Adding the start's weekday moves the origin to the Monday of the start's week. From
      // Wednesday 3 January to Monday 15 January is 12 days; 12 + 2 is 14, or week 2, which an
      // interval of 2 accepts.
      return (days + start.weekday()) / 7 % interval == 0 && flags[date.weekday()];
    }
    case Repeat::Monthly:
      if (months % interval != 0) return false;
      if (rule.calendar_days.empty()) return same_day_of_month;
      // The month of an entry is ignored for a monthly rule. One match is enough, so a day named
      // by several entries is still a single occurrence.
      for (const CalendarDay& c : rule.calendar_days)
        if (pattern_matches(c.pattern, date)) return true;
      return false;
    case Repeat::Yearly:
      if (years % interval != 0) return false;
      if (rule.calendar_days.empty()) return date.month() == start.month() && same_day_of_month;
      // An entry without a month uses the start's month. An entry with month 0 or 13 equals no
      // date's month and so matches nothing.
      for (const CalendarDay& c : rule.calendar_days)
        if (date.month() == c.month.value_or(start.month()) && pattern_matches(c.pattern, date)) return true;
      return false;
    default:
      return false;
  }
}

std::vector<Date> occurrences_by_day(const RepeatRule& rule, Repeat kind, Date start, Date window_start,
                                     Date window_end) {
  std::vector<Date> dates;
  // Absent means that no count limits the series, which differs from a remaining count of 0.
  std::optional<std::uint32_t> remaining;
  if (const RepeatEnd::Count* count = rule.end.as_count()) remaining = std::min(count->count, kMaxRepeatCount);
  const Date end = clamp_to_repeat_end(rule.end, window_end);
  // Starts at the series start and not at the window, because occurrences before the window use up
  // the count as well. The loop also ends when `succ` has no later date to give.
  for (std::optional<Date> day = start; day && *day <= end; day = day->succ()) {
    // Comparing an absent optional with 0 is false, so a series without a count does not stop
    // here. A count of 0 stops before the first day.
    if (remaining == 0u) break;
    if (!is_occurrence_day(rule, kind, start, *day)) continue;
    // Must come before the window check: an occurrence outside the window is not listed but is
    // still counted.
    if (remaining) --*remaining;
    if (*day >= window_start) dates.push_back(*day);
  }
  return dates;
}

// The walk and the day-by-day answer agree on random rules and windows: no occurrence is
// produced twice, none is skipped, and none falls on a day the rule does not name.
TEST(OccurrenceWalkTest, AgreesWithADayByDayCheckOnRandomRules) {
  // A fixed seed repeats the same rounds from run to run with the same standard library. The
  // rounds share one generator, so adding or moving a draw changes what follows it.
  std::mt19937 random(20240229);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const Repeat kinds[] = {Repeat::Daily, Repeat::Weekly, Repeat::Monthly, Repeat::Yearly};
  // Yearly rules draw from the first six entries, which keeps their interval at 3 or below;
  // reordering the list changes that. The repeated 1 makes the plain interval more frequent.
  const std::uint32_t intervals[] = {0, 1, 1, 1, 2, 3, 5, 12, 250};
  for (int round = 0; round < 400; ++round) {
    const Repeat kind = kinds[round % 4];
    RepeatRule rule;
    rule.interval = kind == Repeat::Yearly ? intervals[pick(0, 5)] : intervals[pick(0, 8)];
    if (kind == Repeat::Weekly)
      for (bool& flag : rule.weekdays) flag = pick(0, 2) == 0;
    if (kind == Repeat::Monthly || kind == Repeat::Yearly) {
      // With no entries the rule falls back to the start's day. The ranges below go past the valid
      // ones on purpose: months 0 and 13, days 0 and 32, and weekdays 7 to 9, which wrap around.
      const int entries = pick(0, 3);
      for (int i = 0; i < entries; ++i) {
        std::optional<std::uint32_t> month;
        if (pick(0, 1) == 1) month = static_cast<std::uint32_t>(pick(0, 13));
        if (pick(0, 1) == 0)
          rule.calendar_days.push_back(day_of_month(static_cast<std::uint32_t>(pick(0, 32)), month));
        else
          rule.calendar_days.push_back(CalendarDay{
              MonthPattern::weekday(static_cast<MonthWeek>(pick(0, 4)), static_cast<std::uint32_t>(pick(0, 9))),
              month});
      }
    }
    // A span in days, longer for kinds whose occurrences lie further apart. The longest is 40 *
    // 366 = 14640 days, so even one occurrence a day would stay below the guard of walk.
    const int span = kind == Repeat::Yearly ? 40 * 366 : kind == Repeat::Monthly ? 6 * 366 : 2 * 366;
    const Date start = plus(d(2020, 1, 1), pick(0, 3 * 366));
    // Two of the four draws leave the rule without an end. The others give a count from 0 to 40 or
    // an end date that may lie up to 30 days before the start, making the series empty.
    switch (pick(0, 3)) {
      case 0:
        rule.end = RepeatEnd::after(static_cast<std::uint32_t>(pick(0, 40)));
        break;
      case 1:
        rule.end = RepeatEnd::on(plus(start, pick(-30, span)));
        break;
      default:
        break;
    }
    // The window may open up to 400 days before the start or well inside the series. Its end may
    // fall up to 10 days before its opening, so reversed windows are drawn too.
    const Date window_start = plus(start, pick(-400, span / 2));
    const Date window_end = plus(window_start, pick(-10, span));
    const std::vector<Date> walked = walk(rule, kind, start, window_start, window_end);
    const std::vector<Date> expected = occurrences_by_day(rule, kind, start, window_start, window_end);
    // Stops at the first disagreement; the round number in the message identifies the rule, since
    // the draws are repeatable.
    ASSERT_EQ(show(walked), show(expected)) << "round " << round << " kind " << static_cast<int>(kind) << " start "
                                            << start.to_string() << " interval " << rule.interval;
  }
}

}  // namespace
}  // namespace planner
