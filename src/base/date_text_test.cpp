/*
 * Checks that the readers of dates, times and date-times accept the strict and the looser forms
 * and name the right error for the rest. Most tests are tables: dates are compared as values,
 * times and date-times by writing the result back through expect_cases. Two further tests compare
 * the short path for exact written forms with the full scan, and read back what to_string() writes
 * at the ends of the ranges.
 */
#include "base/date_text.h"

#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace planner {
namespace {

using E = DateTextError;

// An empty `written` selects the refused branch, which dereferences `error` unchecked, so each
// refused row must set it.
struct WrittenCase {
  std::string_view text;
  std::string_view written;  // empty when refused
  std::optional<E> error;
};

// Each accepted text must be written back as `written`; each refused one give `error`.
template <typename Parse>
void expect_cases(std::span<const WrittenCase> cases, Parse parse) {
  // A failed ASSERT returns from this function only: the remaining rows are skipped, but the
  // calling test goes on.
  for (const WrittenCase& c : cases) {
    auto result = parse(c.text);
    if (!c.written.empty()) {
      // The text after << is evaluated only when the assertion fails, so error() is not called on
      // a successful result.
      ASSERT_TRUE(result.ok()) << c.text << ": " << message(result.error());
      EXPECT_EQ(result->to_string(), c.written) << c.text;
    } else {
      ASSERT_FALSE(result.ok()) << c.text;
      EXPECT_EQ(result.error(), *c.error) << c.text << ": " << message(result.error());
    }
  }
}

TEST(DateTextTest, DatesReadTheWrittenFormAndLooserForms) {
  struct Case {
    std::string_view text;
    std::optional<Date> date;
    std::optional<E> error;
  };
  // The no-break space literal is split because the digits after \xa0 would otherwise join the hex
  // escape. An unsigned year stops after four digits, so "12345-01-01" fails on the 5 where a
  // hyphen must stand, while "2025-03-055" reads day 05 and leaves a 5 behind. "+40000" is a
  // readable number beyond Date::kMaxYear; the twenty nines already overflow while the digits are
  // being added up. Both are out of range.
  const Case cases[] = {
      {"2025-03-05", Date::ymd(2025, 3, 5), {}},
      {"2025-3-5", Date::ymd(2025, 3, 5), {}},
      {" 2025 -03- 5 ", Date::ymd(2025, 3, 5), {}},
      {"\xc2\xa0"
       "2025-03-05",
       Date::ymd(2025, 3, 5),
       {}},  // no-break space is white space
      {"0-01-01", Date::ymd(0, 1, 1), {}},
      {"-0001-12-31", Date::ymd(-1, 12, 31), {}},
      {"+10000-01-01", Date::ymd(10000, 1, 1), {}},
      {"2024-02-29", Date::ymd(2024, 2, 29), {}},
      {"2025-02-30", {}, E::out_of_range},
      {"2025-00-10", {}, E::out_of_range},
      {"2025-13-10", {}, E::out_of_range},
      {"2025-12-32", {}, E::out_of_range},
      {"+40000-01-01", {}, E::out_of_range},
      {"+99999999999999999999-01-01", {}, E::out_of_range},
      {"2025-03-05T10:00:00", {}, E::trailing_input},
      {"2025-03-05 x", {}, E::trailing_input},
      {"2025-03-055", {}, E::trailing_input},
      {"", {}, E::premature_end},
      {"2025", {}, E::premature_end},
      {"2025-03-", {}, E::premature_end},
      {"+", {}, E::premature_end},
      {"2025/03/05", {}, E::invalid_characters},
      {"12345-01-01", {}, E::invalid_characters},
      {"x2025-01-01", {}, E::invalid_characters},
      {"2025-003-01", {}, E::out_of_range},  // month 00, then a third digit
  };
  for (const Case& c : cases) {
    auto result = parse_date_text(c.text);
    if (c.date) {
      ASSERT_TRUE(result.ok()) << c.text << ": " << message(result.error());
      EXPECT_EQ(*result, *c.date) << c.text;
    } else {
      ASSERT_FALSE(result.ok()) << c.text;
      EXPECT_EQ(result.error(), *c.error) << c.text << ": " << message(result.error());
    }
  }
}

TEST(DateTextTest, TimesTakeOptionalSecondsAndFractions) {
  // In "10:00:61" the seconds fail, the parser goes back to just after the minute, and the
  // leftover ":61" is trailing input; "10:00:" and "10:00:00." end the same way. Fractions are
  // scaled to nine digits, so ".25" equals ".250", and the tenth digit of ".0000002509" is dropped
  // without rounding.
  const WrittenCase cases[] = {
      {"9:00", "09:00:00", {}},
      {"09:00:00", "09:00:00", {}},
      {" 9 : 5 ", "09:05:00", {}},
      {"23:59:60", "23:59:60", {}},
      {"23:59:60.5", "23:59:60.500", {}},
      {"14:30:00.250", "14:30:00.250", {}},
      {"14:30:00.25", "14:30:00.250", {}},
      {"14:30:00.000250", "14:30:00.000250", {}},
      {"14:30:00.000000250", "14:30:00.000000250", {}},
      {"14:30:00.0000002509", "14:30:00.000000250", {}},
      {"14:30:00.000", "14:30:00", {}},
      {"24:00", "", E::out_of_range},
      {"10:60", "", E::out_of_range},
      {"10:00:61", "", E::trailing_input},  // seconds that do not fit count as absent
      {"10:00:", "", E::trailing_input},
      {"10:00:00.", "", E::trailing_input},
      {"10:00 x", "", E::trailing_input},
      {"", "", E::premature_end},
      {"10", "", E::premature_end},
      {"10:", "", E::premature_end},
      {"x", "", E::invalid_characters},
      {"10-00", "", E::invalid_characters},
  };
  expect_cases(cases, parse_time_text);

  EXPECT_TRUE(parse_time_text("23:59:60")->is_leap_second());
}

TEST(DateTextTest, DateTimesNeedTheCapitalTAndTheSeconds) {
  // Seconds are compulsory here, so their own fault is reported: "10:00:00." gives premature_end,
  // where the time reader alone gives trailing_input. 30 February passes the field check of 1 to
  // 31 and is refused only when the Date is built.
  const WrittenCase cases[] = {
      {"2025-03-05T10:00:00", "2025-03-05T10:00:00", {}},
      {"2025-3-5 T 9:5:7.1 ", "2025-03-05T09:05:07.100", {}},
      {"2016-12-31T23:59:60", "2016-12-31T23:59:60", {}},
      {"2025-03-05T10:00", "", E::premature_end},
      {"2025-03-05", "", E::premature_end},
      {"2025-03-05T10:00:00.", "", E::premature_end},
      {"2025-03-05 10:00:00", "", E::invalid_characters},
      {"2025-03-05t10:00:00", "", E::invalid_characters},
      {"2025-03-05T10:00:00.x", "", E::invalid_characters},
      {"2025-03-05T10:00:00Z", "", E::trailing_input},
      {"2025-02-30T10:00:00", "", E::out_of_range},
      {"2025-03-05T24:00:00", "", E::out_of_range},
  };
  expect_cases(cases, parse_date_time_text);
}

// A text of exactly the written form is read without the full scan; one space in front makes
// the scan read it. Every text of that length built from digits, separators and a few other
// bytes, the fields in and out of their ranges, must give the same date, time or fault both ways.
TEST(DateTextTest, TextsOfTheWrittenFormsReadAsTheFullScanReadsThem) {
  // Replaces one position at a time with each of 15 characters, keeping the length, since the
  // short path is chosen by length first. The ten-character date gives 150 texts.
  auto variants = [](std::string_view form) {
    std::vector<std::string> texts;
    for (std::size_t at = 0; at < form.size(); ++at) {
      for (char c : std::string_view("0123456789-:+ x")) {
        std::string text(form);
        text[at] = c;
        texts.push_back(text);
      }
    }
    return texts;
  };
  auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  // Both must succeed or both fail before the values or errors are compared, so neither side is
  // read in the wrong state.
  auto same = [](const auto& fast, const auto& scanned) {
    return fast.ok() == scanned.ok() && (fast.ok() ? *fast == *scanned : fast.error() == scanned.error());
  };
  std::vector<std::string> dates = variants("2024-02-29");
  // Months and days run one past each end of their ranges. 2025 is not a leap year, so 29 February
  // also tests a day that only the calendar refuses.
  for (int month = 0; month <= 13; ++month)
    for (int day = 0; day <= 32; ++day) dates.push_back("2025-" + two(month) + "-" + two(day));
  for (const std::string& text : dates) EXPECT_TRUE(same(parse_date_text(text), parse_date_text(" " + text))) << text;
  std::vector<std::string> times = variants("23:59:60");
  for (int hour : {0, 9, 23, 24, 99})
    for (int minute : {0, 59, 60})
      for (int second : {0, 59, 60, 61}) times.push_back(two(hour) + ":" + two(minute) + ":" + two(second));
  for (const std::string& text : times) EXPECT_TRUE(same(parse_time_text(text), parse_time_text(" " + text))) << text;
  std::vector<std::string> date_times = variants("2024-02-29T23:59:60");
  // The loop variables are std::string because two string literals cannot be joined with +. The
  // pairs put a fault in the date, in the time, in both or in neither.
  for (const std::string date : {"2024-02-29", "2025-02-29", "2025-13-01"})
    for (const std::string time : {"00:00:00", "23:59:60", "24:00:00", "10:60:00"})
      date_times.push_back(date + "T" + time);
  for (const std::string& text : date_times)
    EXPECT_TRUE(same(parse_date_time_text(text), parse_date_time_text(" " + text))) << text;
}

TEST(DateTextTest, WrittenFormsReadBack) {
  // Only 9999-12-31 has the ten-character form; the signed years make the other texts 11 or 12
  // characters long and send them through the full scan.
  for (const Date d : {Date::earliest(), Date::latest(), Date::ymd(-1, 1, 1), Date::ymd(9999, 12, 31)})
    EXPECT_EQ(parse_date_text(d.to_string()).value(), d) << d.to_string();
  for (const TimeOfDay t : {TimeOfDay::hms(0, 0), TimeOfDay::hms(23, 59, 60, 999999999), TimeOfDay::hms(1, 2, 3, 4000)})
    EXPECT_EQ(parse_time_text(t.to_string()).value(), t) << t.to_string();
}

}  // namespace
}  // namespace planner
