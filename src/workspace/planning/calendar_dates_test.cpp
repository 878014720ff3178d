/*
 * Tests the calendar's grids, steps and names with dates chosen at the awkward places: months that
 * start on a Monday or a Sunday, ends of months, and both limits of the range. Grids and steps are
 * table-driven, so a new case is one more row. Only the names depend on the language, so only that
 * test sets one.
 */
#include "workspace/planning/calendar_dates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/planning/testing/language_scope.h"

namespace planner::workspace {
namespace {

TEST(CalendarDatesTest, MonthGridSpansTheWeeksOfTheMonth) {
  struct Case {
    const char* name;
    Date anchor;
    CalendarGrid expected;
  };
  // The rows cover each height. February 2027 has 28 days from a Monday, so 27 / 7 gives 3 and 4
  // rows. December 2025 also starts on a Monday, and 30 / 7 gives 4 and 5 rows. The last month
  // starts its grid 34 days before its end, again 5 rows.
  const std::vector<Case> cases = {
      {"February 2027 starts on a Monday", Date::ymd(2027, 2, 17), {4, Date::ymd(2027, 2, 1), 7}},
      {"March 2026 starts on a Sunday", Date::ymd(2026, 3, 15), {6, Date::ymd(2026, 2, 23), 7}},
      {"December ends the year", Date::ymd(2025, 12, 31), {5, Date::ymd(2025, 12, 1), 7}},
      {"the last representable month", Date::latest(), {5, Date::ymd(32767, 11, 27), 7}},
  };
  for (const Case& c : cases) EXPECT_EQ(month_grid_first_day(CalendarMode::Month, c.anchor), c.expected) << c.name;
}

TEST(CalendarDatesTest, WeekAndDayGrids) {
  // 20 December 2026 is a Sunday.
  EXPECT_EQ(month_grid_first_day(CalendarMode::Week, Date::ymd(2026, 12, 20)),
            (CalendarGrid{1, Date::ymd(2026, 12, 14), 7}));
  // A Monday is the start of its own week, so the grid must not slip back to the 7th.
  EXPECT_EQ(month_grid_first_day(CalendarMode::Week, Date::ymd(2026, 12, 14)),
            (CalendarGrid{1, Date::ymd(2026, 12, 14), 7}));
  EXPECT_EQ(month_grid_first_day(CalendarMode::Day, Date::ymd(2026, 12, 20)),
            (CalendarGrid{1, Date::ymd(2026, 12, 20), 1}));
  // The Monday before the first representable day does not exist.
  ASSERT_NE(Date::earliest().weekday(), 0u);
  // The Monday of this day lies before the range, so the earliest date takes its place. The
  // assertion above guards the premise: if the range began on a Monday, there would be nothing to
  // fall back from.
  EXPECT_EQ(week_start(*Date::earliest().plus_days(1)), Date::earliest());
}

TEST(CalendarDatesTest, StepsMoveTheAnchorOrStayAtTheLimits) {
  struct Case {
    CalendarMode mode;
    Date date;
    bool forward;
    Date expected;
  };
  // The 31st forces clamping in both directions, since April has 30 days and February 2026 has 28.
  const Date end_of_march = Date::ymd(2026, 3, 31);
  // At the limits the input is expected back unchanged. The week step from three days before the
  // last date shows that a step which would overshoot is dropped whole, not shortened to reach the
  // last date.
  const std::vector<Case> cases = {
      {CalendarMode::Month, end_of_march, true, Date::ymd(2026, 4, 30)},
      {CalendarMode::Month, end_of_march, false, Date::ymd(2026, 2, 28)},
      {CalendarMode::Month, Date::ymd(2028, 1, 31), true, Date::ymd(2028, 2, 29)},
      {CalendarMode::Week, end_of_march, true, Date::ymd(2026, 4, 7)},
      {CalendarMode::Week, end_of_march, false, Date::ymd(2026, 3, 24)},
      {CalendarMode::Day, end_of_march, true, Date::ymd(2026, 4, 1)},
      {CalendarMode::Day, end_of_march, false, Date::ymd(2026, 3, 30)},
      {CalendarMode::Day, Date::latest(), true, Date::latest()},
      {CalendarMode::Week, *Date::latest().plus_days(-3), true, *Date::latest().plus_days(-3)},
      {CalendarMode::Month, Date::latest(), true, Date::latest()},
      {CalendarMode::Month, Date::earliest(), false, Date::earliest()},
      {CalendarMode::Day, Date::earliest(), false, Date::earliest()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(calendar_step(c.mode, c.date, c.forward), c.expected)
        << static_cast<int>(c.mode) << " " << c.date.to_string() << " " << c.forward;
}

TEST(CalendarDatesTest, NamesAndLabelsInBothLanguages) {
  {
    // The block ends this scope before the Russian one starts.
    LanguageScope english(Language::English);
    EXPECT_STREQ(month_name(5), "May");
    EXPECT_STREQ(month_name(12), "December");
    EXPECT_STREQ(calendar_mode_label(CalendarMode::Week), "Week");
    const auto options = calendar_mode_options({CalendarMode::Month, CalendarMode::Week, CalendarMode::Day});
    EXPECT_EQ(options[0].first, CalendarMode::Month);
    EXPECT_STREQ(options[0].second, "Month");
    EXPECT_STREQ(options[2].second, "Day");
  }
  LanguageScope russian(Language::Russian);
  EXPECT_STREQ(month_name(5), "Май");
  EXPECT_STREQ(month_name(1), "Январь");
  // An empty string, not null, so callers can print the result without a check.
  EXPECT_STREQ(month_name(0), "");
  EXPECT_STREQ(calendar_mode_label(CalendarMode::Month), "Месяц");
  EXPECT_STREQ(calendar_mode_label(CalendarMode::Week), "Неделя");
  EXPECT_STREQ(calendar_mode_label(CalendarMode::Day), "День");
}

}  // namespace
}  // namespace planner::workspace
