#pragma once
// Calendar dates, times of day and local date-times (proleptic Gregorian, no time zone).

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace planner {

// A calendar date. Representable from -32767-01-01 to 32767-12-31.
class Date {
 public:
  static constexpr std::int32_t kMinYear = -32767;
  static constexpr std::int32_t kMaxYear = 32767;

  // 1970-01-01.
  constexpr Date() = default;

  // The date, or absent when (year, month, day) is not a representable calendar date.
  static std::optional<Date> from_ymd(std::int32_t year, std::uint32_t month, std::uint32_t day);
  // The date `days` days after 1970-01-01, or absent outside the range.
  static std::optional<Date> from_days_since_epoch(std::int64_t days);
  // from_ymd for dates known to exist (asserted).
  static Date ymd(std::int32_t year, std::uint32_t month, std::uint32_t day);

  static Date earliest();
  static Date latest();

  std::int32_t year() const;
  std::uint32_t month() const;
  std::uint32_t day() const;
  std::int64_t days_since_epoch() const { return days_; }
  // 0 Monday ... 6 Sunday.
  std::uint32_t weekday() const;
  // Days in this date's month.
  std::uint32_t days_in_month() const;

  // Absent when the result leaves the representable range.
  std::optional<Date> plus_days(std::int64_t days) const;
  // Month arithmetic that keeps the day, clamped to the length of the target month
  // (31 January plus one month is 28 or 29 February). Absent outside the range.
  std::optional<Date> plus_months(std::int64_t months) const;
  std::optional<Date> succ() const { return plus_days(1); }
  std::optional<Date> pred() const { return plus_days(-1); }

  // "YYYY-MM-DD"; a year outside 0..9999 is written with a sign and at least four digits.
  std::string to_string() const;
  // The same text written at `out`, which has room for kMaxTextSize bytes; gives its end.
  static constexpr std::size_t kMaxTextSize = 12;
  char* write_text(char* out) const;

  auto operator<=>(const Date&) const = default;

 private:
  explicit constexpr Date(std::int32_t days) : days_(days) {}
  std::int32_t days_ = 0;
};

bool is_leap_year(std::int32_t year);
std::uint32_t days_in_month(std::int32_t year, std::uint32_t month);

// A time of day with nanoseconds. A leap second (second 60) is kept as second 59 with a
// fraction of at least one second, so it sorts after 59.999999999 and before the next minute.
class TimeOfDay {
 public:
  static constexpr std::uint32_t kNanosPerSecond = 1'000'000'000;

  // Midnight.
  constexpr TimeOfDay() = default;

  // Absent when out of range: hour 0..23, minute 0..59, second 0..60 (60 is a leap second),
  // nanos 0..999999999.
  static std::optional<TimeOfDay> from_hms(std::uint32_t hour, std::uint32_t minute, std::uint32_t second,
                                           std::uint32_t nanos = 0);
  // from_hms for values known to be valid (asserted).
  static TimeOfDay hms(std::uint32_t hour, std::uint32_t minute, std::uint32_t second = 0, std::uint32_t nanos = 0);
  // Seconds since midnight 0..86399 and nanoseconds 0..1999999999 (the second half only
  // on second 59 of a minute, as a leap second). Absent otherwise.
  static std::optional<TimeOfDay> from_seconds(std::uint32_t seconds, std::uint32_t nanos = 0);

  std::uint32_t hour() const { return seconds_ / 3600; }
  std::uint32_t minute() const { return seconds_ / 60 % 60; }
  // 0..60 (60 during a leap second).
  std::uint32_t second() const { return seconds_ % 60 + (nanos_ >= kNanosPerSecond ? 1 : 0); }
  // The fraction of the current second, 0..999999999.
  std::uint32_t nanosecond() const { return nanos_ % kNanosPerSecond; }
  std::uint32_t seconds_since_midnight() const { return seconds_; }
  // Raw nanoseconds, 1e9 or more during a leap second.
  std::uint32_t raw_nanos() const { return nanos_; }
  bool is_leap_second() const { return nanos_ >= kNanosPerSecond; }

  // "HH:MM:SS", then ".mmm", ".uuuuuu" or ".nnnnnnnnn" only when the fraction is not zero.
  std::string to_string() const;
  // The same text written at `out`, which has room for kMaxTextSize bytes; gives its end.
  static constexpr std::size_t kMaxTextSize = 18;
  char* write_text(char* out) const;

  auto operator<=>(const TimeOfDay&) const = default;

 private:
  constexpr TimeOfDay(std::uint32_t seconds, std::uint32_t nanos) : seconds_(seconds), nanos_(nanos) {}
  std::uint32_t seconds_ = 0;
  std::uint32_t nanos_ = 0;
};

// A local wall-clock date-time; compares by date, then time of day.
struct DateTime {
  Date date;
  TimeOfDay time;

  static DateTime latest();
  static DateTime earliest();

  // Adds whole minutes (may be negative); absent when the result leaves the range.
  // A leap second is carried as the first second of the next minute.
  std::optional<DateTime> plus_minutes(std::int64_t minutes) const;
  // Adds seconds and nanoseconds (nanos 0..999999999); absent outside the range.
  std::optional<DateTime> plus_seconds(std::int64_t seconds, std::uint32_t nanos = 0) const;
  // Nanoseconds from `earlier` to this one (negative when this is earlier); leap seconds
  // count as the next minute's first second. Within +-290 years.
  std::int64_t nanos_since(const DateTime& earlier) const;

  // The date form, "T", the time form.
  std::string to_string() const;
  // The same text written at `out`, which has room for kMaxTextSize bytes; gives its end.
  static constexpr std::size_t kMaxTextSize = Date::kMaxTextSize + 1 + TimeOfDay::kMaxTextSize;
  char* write_text(char* out) const;

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace planner
