/*
 * Pins down the arithmetic, ordering and written text of Date, TimeOfDay and DateTime. Values are
 * built through two kinds of factory: ymd and hms give the value itself, while from_ymd and
 * from_hms give an optional that is empty when the fields name no date or time. Arithmetic that
 * would leave the supported years must also come back empty, so its results are compared with
 * either std::nullopt or a plain value. The tests share no state and can run in any order.
 */
#include "base/date.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace planner {
namespace {

TEST(DateTest, MonthArithmeticClampsTheDay) {
  struct Case {
    Date from;
    std::int64_t months;
    Date expected;
  };
  // A day the target month lacks becomes that month's last day, but 48 months after 29 February
  // 2024 is again a leap year, so the 29 stays. The last row needs division that rounds down:
  // counting months as year * 12 + (month - 1), January of year -1 is -12, one less is -13, and
  // that is year -2 with remainder 11, December.
  const Case cases[] = {
      {Date::ymd(2025, 1, 31), 1, Date::ymd(2025, 2, 28)},  {Date::ymd(2024, 1, 31), 1, Date::ymd(2024, 2, 29)},
      {Date::ymd(2024, 2, 29), 12, Date::ymd(2025, 2, 28)}, {Date::ymd(2024, 2, 29), 48, Date::ymd(2028, 2, 29)},
      {Date::ymd(2025, 3, 31), -1, Date::ymd(2025, 2, 28)}, {Date::ymd(2025, 12, 15), 1, Date::ymd(2026, 1, 15)},
      {Date::ymd(-1, 1, 10), -1, Date::ymd(-2, 12, 10)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.from.plus_months(c.months), c.expected) << c.from.to_string();
}

TEST(DateTest, RangeEndsAreReportedNotWrapped) {
  EXPECT_EQ(Date::latest().to_string(), "+32767-12-31");
  EXPECT_EQ(Date::earliest().to_string(), "-32767-01-01");
  EXPECT_EQ(Date::latest().succ(), std::nullopt);
  EXPECT_EQ(Date::earliest().pred(), std::nullopt);
  EXPECT_EQ(Date::latest().plus_months(1), std::nullopt);
  // With counts at the ends of the 64-bit range, adding first and checking afterwards would
  // overflow, which is undefined for signed integers.
  EXPECT_EQ(Date::ymd(2025, 1, 1).plus_days(INT64_MAX), std::nullopt);
  EXPECT_EQ(Date::ymd(2025, 1, 1).plus_months(INT64_MIN), std::nullopt);
  EXPECT_EQ(Date::from_ymd(Date::kMaxYear + 1, 1, 1), std::nullopt);
  EXPECT_EQ(Date::latest().pred()->succ(), Date::latest());
}

TEST(DateTest, CalendarFacts) {
  EXPECT_EQ(Date::from_ymd(2025, 2, 29), std::nullopt);
  // 2000 divides by 400 and is a leap year; 1900 divides by 100 but not by 400 and is not.
  EXPECT_EQ(Date::from_ymd(2000, 2, 29)->day(), 29u);
  EXPECT_EQ(Date::from_ymd(1900, 2, 29), std::nullopt);
  EXPECT_EQ(Date::ymd(2026, 12, 15).weekday(), 1u);  // a Tuesday
  // Weekdays count from Monday as 0. This day lies three before 1 January 1970, a Thursday (3), so
  // a day count that is negative must still land in 0 to 6.
  EXPECT_EQ(Date::ymd(1969, 12, 29).weekday(), 0u);  // a Monday before the epoch
  EXPECT_LT(Date::ymd(2025, 3, 1), Date::ymd(2025, 3, 2));
}

TEST(DateTest, WrittenForms) {
  EXPECT_EQ(Date::ymd(2025, 3, 5).to_string(), "2025-03-05");
  // Years above 9999 need a plus sign; negative years are padded to four digits after their sign.
  EXPECT_EQ(Date::ymd(10000, 1, 1).to_string(), "+10000-01-01");
  EXPECT_EQ(Date::ymd(-1, 1, 1).to_string(), "-0001-01-01");
  EXPECT_EQ(Date::ymd(0, 1, 1).to_string(), "0000-01-01");
  EXPECT_EQ(Date::ymd(9999, 12, 31).to_string(), "9999-12-31");
  EXPECT_EQ(Date::ymd(-9999, 2, 3).to_string(), "-9999-02-03");
  EXPECT_EQ(Date::ymd(-10000, 11, 30).to_string(), "-10000-11-30");
  EXPECT_EQ(TimeOfDay::hms(9, 0).to_string(), "09:00:00");
  // A fraction is written with three, six or nine digits, the fewest that lose nothing: 250'000 ns
  // needs six.
  EXPECT_EQ(TimeOfDay::hms(14, 30, 0, 250'000'000).to_string(), "14:30:00.250");
  EXPECT_EQ(TimeOfDay::hms(14, 30, 0, 250'000).to_string(), "14:30:00.000250");
  EXPECT_EQ(TimeOfDay::hms(14, 30, 0, 7).to_string(), "14:30:00.000000007");
  EXPECT_EQ(TimeOfDay::hms(23, 59, 60).to_string(), "23:59:60");
  // The outer parentheses keep the commas inside the braces from splitting the macro's argument.
  EXPECT_EQ((DateTime{Date::ymd(2025, 3, 5), TimeOfDay::hms(8, 5, 1)}).to_string(), "2025-03-05T08:05:01");
  // The longest forms fill the room their writers promise.
  const DateTime longest{Date::earliest(), TimeOfDay::hms(23, 59, 60, 999'999'999)};
  EXPECT_EQ(longest.to_string(), "-32767-01-01T23:59:60.999999999");
  EXPECT_EQ(longest.to_string().size(), DateTime::kMaxTextSize);
}

// Digits are written in pairs: every value of each field comes out padded to its width.
TEST(DateTest, EveryFieldValueIsWrittenPadded) {
  char expected[40];
  // A step of 7 shares no factor with 100, so the last two digits of the year still take all 100
  // values, and no century is skipped.
  for (std::int32_t year = 0; year <= 10000; year += 7) {
    for (std::uint32_t month = 1; month <= 12; month += 5) {
      for (std::uint32_t day = 1; day <= 28; day += 9) {
        std::snprintf(expected, sizeof expected, year >= 10000 ? "+%05d-%02u-%02u" : "%04d-%02u-%02u", year, month,
                      day);
        EXPECT_EQ(Date::ymd(year, month, day).to_string(), expected);
      }
    }
  }
  for (std::uint32_t hour = 0; hour < 24; ++hour) {
    for (std::uint32_t minute = 0; minute < 60; ++minute) {
      const std::uint32_t second = (hour * 7 + minute) % 60;
      // 37 shares no factor with 1000, so the first 1000 minutes of the day already give each
      // millisecond value once.
      const std::uint32_t millis = (hour * 60 + minute) * 37 % 1000;
      std::snprintf(expected, sizeof expected, "%02u:%02u:%02u", hour, minute, second);
      EXPECT_EQ(TimeOfDay::hms(hour, minute, second).to_string(), expected);
      // Zero milliseconds, as at 00:00 and 16:40, write no fraction, which the check above has
      // covered.
      if (millis == 0) continue;
      std::snprintf(expected, sizeof expected, "%02u:%02u:%02u.%03u", hour, minute, second, millis);
      EXPECT_EQ(TimeOfDay::hms(hour, minute, second, millis * 1'000'000).to_string(), expected);
    }
  }
}

TEST(TimeOfDayTest, RangesAndLeapSecondOrder) {
  EXPECT_EQ(TimeOfDay::from_hms(24, 0, 0), std::nullopt);
  EXPECT_EQ(TimeOfDay::from_hms(23, 60, 0), std::nullopt);
  EXPECT_EQ(TimeOfDay::from_hms(23, 59, 61), std::nullopt);
  const TimeOfDay leap = TimeOfDay::hms(23, 59, 60);
  EXPECT_TRUE(leap.is_leap_second());
  EXPECT_EQ(leap.second(), 60u);
  // A leap second must sort after the last nanosecond of second 59.
  EXPECT_GT(leap, TimeOfDay::hms(23, 59, 59, 999'999'999));
  EXPECT_LT(TimeOfDay::hms(10, 0, 0, 1), TimeOfDay::hms(10, 0, 0, 2));
}

TEST(DateTimeTest, PlusMinutesCrossesDaysAndReportsOverflow) {
  const DateTime evening{Date::ymd(2025, 12, 31), TimeOfDay::hms(23, 30)};
  EXPECT_EQ(evening.plus_minutes(45), (DateTime{Date::ymd(2026, 1, 1), TimeOfDay::hms(0, 15)}));
  EXPECT_EQ(evening.plus_minutes(-24 * 60), (DateTime{Date::ymd(2025, 12, 30), TimeOfDay::hms(23, 30)}));
  EXPECT_EQ((DateTime{Date::latest(), TimeOfDay::hms(23, 59)}).plus_minutes(1), std::nullopt);
  EXPECT_EQ(evening.plus_minutes(INT64_MAX), std::nullopt);
  const DateTime leap{Date::ymd(2016, 12, 31), TimeOfDay::hms(23, 59, 60)};
  // The leap second counts as the 86400th second of the day, so a minute later is 86460, or
  // 00:01:00 on the next day.
  EXPECT_EQ(leap.plus_minutes(1), (DateTime{Date::ymd(2017, 1, 1), TimeOfDay::hms(0, 1)}));
  EXPECT_EQ(evening.plus_minutes(90)->nanos_since(evening), 90LL * 60 * 1'000'000'000);
}

}  // namespace
}  // namespace planner
