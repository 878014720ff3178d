/*
 * Checks the compact time texts with tables of cases: durations in English and Russian, and time
 * ranges including the inputs that shorten or empty the label.
 */
#include "workspace/calendar/time_labels.h"

#include <gtest/gtest.h>

#include <vector>

#include "workspace/planning/testing/language_scope.h"

namespace planner::workspace {
namespace {

TEST(TimeLabelsTest, DurationsInBothLanguages) {
  struct Case {
    std::uint32_t minutes;
    const char* english;
    const char* russian;
  };
  // Covers both sides of the hour, and 1440 minutes, which stay "24h" since there is no unit for
  // days.
  const std::vector<Case> cases = {
      {0, "0m", "0 мин"},         {45, "45m", "45 мин"},       {60, "1h", "1 ч"},
      {61, "1h 1m", "1 ч 1 мин"}, {125, "2h 5m", "2 ч 5 мин"}, {1440, "24h", "24 ч"},
  };
  for (const Case& c : cases) {
    {
      // The inner block ends the English scope before the Russian one begins, so the two never
      // overlap.
      LanguageScope english(Language::English);
      EXPECT_EQ(format_duration_minutes(c.minutes), c.english) << c.minutes;
    }
    LanguageScope russian(Language::Russian);
    EXPECT_EQ(format_duration_minutes(c.minutes), c.russian) << c.minutes;
  }
}

// Each part is optional, so that a case can leave out the date, the time or the estimate on its
// own.
Task timed(std::optional<Date> start, std::optional<TimeOfDay> time, std::optional<std::uint32_t> estimate) {
  Task task;
  task.start = start;
  task.time = time;
  task.estimate_minutes = estimate;
  return task;
}

TEST(TimeLabelsTest, TimeRanges) {
  const Date march = Date::ymd(2026, 3, 14);
  struct Case {
    const char* name;
    Task task;
    const char* label;
  };
  // 23:30 plus 90 minutes is 01:00 on 1 June. An end at exactly midnight belongs to the next day,
  // so 22:00 plus 120 minutes also names a date.
  const std::vector<Case> cases = {
      {"same day", timed(march, TimeOfDay::hms(9, 0), 30), "09:00\u201309:30"},
      {"past midnight", timed(Date::ymd(2026, 5, 31), TimeOfDay::hms(23, 30), 90), "23:30\u201301.06 \u00b7 01:00"},
      {"ends at midnight", timed(march, TimeOfDay::hms(22, 0), 120), "22:00\u201315.03 \u00b7 00:00"},
      {"no estimate", timed(march, TimeOfDay::hms(9, 0), std::nullopt), "09:00"},
      {"estimate 0", timed(march, TimeOfDay::hms(9, 0), 0), "09:00"},
      {"end past the calendar", timed(Date::latest(), TimeOfDay::hms(23, 0), 120), "23:00"},
      {"date without time", timed(march, std::nullopt, 30), ""},
      {"time without date", timed(std::nullopt, TimeOfDay::hms(9, 0), 30), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(task_time_range_label(c.task), c.label) << c.name;
}

}  // namespace
}  // namespace planner::workspace
