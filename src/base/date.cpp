/*
 * Does calendar arithmetic on plain counts: a date is a signed number of days from 1970-01-01, a
 * time is seconds since midnight plus nanoseconds. Year, month and day are worked out through
 * std::chrono when asked for, and the factories check ranges before a value is built. DateTime
 * sums work in seconds, split off whole days with floor division and hand those to
 * Date::plus_days, which decides whether the result is representable. Text goes through write_text
 * into a caller's buffer, and to_string wraps that.
 */
#include "base/date.h"

#include <array>
#include <chrono>
#include <cstring>

#include "base/check.h"

namespace planner {

namespace chr = std::chrono;

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Needs a date already checked: chrono turns 30 February 2023 into 2 March instead of refusing it.
std::int64_t to_days(std::int32_t year, std::uint32_t month, std::uint32_t day) {
  const chr::year_month_day ymd{chr::year{year}, chr::month{month}, chr::day{day}};
  return chr::sys_days{ymd}.time_since_epoch().count();
}

chr::year_month_day to_ymd(std::int32_t days) { return chr::year_month_day{chr::sys_days{chr::days{days}}}; }

// Both bounds lie within 13 million days of the epoch, so a count checked against them fits the
// 32-bit field.
const std::int64_t kEarliestDays = to_days(Date::kMinYear, 1, 1);
const std::int64_t kLatestDays = to_days(Date::kMaxYear, 12, 31);

}  // namespace

// Century years need the 400 rule: 2000 is a leap year, 1900 is not. A zero remainder means the
// same for negative years.
bool is_leap_year(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::uint32_t days_in_month(std::int32_t year, std::uint32_t month) {
  static constexpr std::uint32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Month 0 would wrap around in the unsigned index below, so a bad month stops the process.
  PLANNER_CHECK(month >= 1 && month <= 12, "month out of range");
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

std::optional<Date> Date::from_ymd(std::int32_t year, std::uint32_t month, std::uint32_t day) {
  // The month is tested before days_in_month is called, because that function aborts on a bad
  // month where this one must return absent.
  if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 ||
      day > planner::days_in_month(year, month))
    return std::nullopt;
  return Date(static_cast<std::int32_t>(to_days(year, month, day)));
}

std::optional<Date> Date::from_days_since_epoch(std::int64_t days) {
  if (days < kEarliestDays || days > kLatestDays) return std::nullopt;
  return Date(static_cast<std::int32_t>(days));
}

Date Date::ymd(std::int32_t year, std::uint32_t month, std::uint32_t day) {
  auto date = from_ymd(year, month, day);
  PLANNER_CHECK(date.has_value(), "Date::ymd of an invalid date");
  return *date;
}

Date Date::earliest() { return Date(static_cast<std::int32_t>(kEarliestDays)); }
Date Date::latest() { return Date(static_cast<std::int32_t>(kLatestDays)); }

std::int32_t Date::year() const { return static_cast<int>(to_ymd(days_).year()); }
std::uint32_t Date::month() const { return static_cast<unsigned>(to_ymd(days_).month()); }
std::uint32_t Date::day() const { return static_cast<unsigned>(to_ymd(days_).day()); }

std::uint32_t Date::weekday() const {
  // 1970-01-01 was a Thursday (3 counting from Monday 0).
  const std::int64_t w = (static_cast<std::int64_t>(days_) + 3) % 7;
  // The remainder takes the sign of the dividend, so dates before the epoch may need 7 added: day
  // -4 gives -1, then 6, a Sunday.
  return static_cast<std::uint32_t>(w < 0 ? w + 7 : w);
}

std::uint32_t Date::days_in_month() const { return planner::days_in_month(year(), month()); }

std::optional<Date> Date::plus_days(std::int64_t days) const {
  // Guard against overflow of the sum itself before the range check.
  if (days > kLatestDays - kEarliestDays || days < kEarliestDays - kLatestDays) return std::nullopt;
  return from_days_since_epoch(static_cast<std::int64_t>(days_) + days);
}

std::optional<Date> Date::plus_months(std::int64_t months) const {
  // 65,535 years of 12 months, the whole span. A larger shift leaves the range from any start, and
  // refusing it first keeps the sum below from overflowing.
  constexpr std::int64_t kMaxMonths = (static_cast<std::int64_t>(kMaxYear) - kMinYear + 1) * 12;
  if (months > kMaxMonths || months < -kMaxMonths) return std::nullopt;
  const auto ymd = to_ymd(days_);
  // Months counted from January of year 0, so that a shift is one addition.
  const std::int64_t index =
      static_cast<std::int64_t>(static_cast<int>(ymd.year())) * 12 + (static_cast<unsigned>(ymd.month()) - 1) + months;
  // Rounds down for negative indexes too, which keeps the month in 1..12: index -1 gives year -1
  // and month 12, where plain division would give year 0 and month 0.
  std::int64_t year = index >= 0 ? index / 12 : -((-index + 11) / 12);
  const auto month = static_cast<std::uint32_t>(index - year * 12 + 1);
  if (year < kMinYear || year > kMaxYear) return std::nullopt;
  const auto y = static_cast<std::int32_t>(year);
  const std::uint32_t day = std::min(static_cast<unsigned>(ymd.day()), planner::days_in_month(y, month));
  return from_ymd(y, month, day);
}

namespace {

// The two digits of each number below 100, so that digits are written in pairs: half the
// divisions (dates and times are written by the hundred thousand in a save).
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    // Number n sits at offsets 2n and 2n + 1, so 47 is found at 94 and 95.
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes `value` as exactly `width` decimal digits at `out` (the value fits); gives the end.
char* write_digits(char* out, std::uint32_t value, int width) {
  int i = width;
  // Fills from the right, two digits a round; an odd width leaves one leading digit. For 12345 in
  // width 5, "45" goes to offset 3, "23" to offset 1, and 1 to the front.
  for (; i >= 2; i -= 2) {
    std::memcpy(out + i - 2, &kDigitPairs[2 * (value % 100)], 2);
    value /= 100;
  }
  if (i == 1) out[0] = static_cast<char>('0' + value % 10);
  return out + width;
}

}  // namespace

char* Date::write_text(char* out) const {
  const chr::year_month_day ymd = to_ymd(days_);
  const int y = static_cast<int>(ymd.year());
  if (y >= 0 && y <= 9999) {
    out = write_digits(out, static_cast<std::uint32_t>(y), 4);
  } else {
    *out++ = y < 0 ? '-' : '+';
    const auto magnitude = static_cast<std::uint32_t>(y < 0 ? -y : y);
    // The longest year is a sign and five digits, which with "-MM-DD" makes the 12 bytes of
    // kMaxTextSize.
    out = write_digits(out, magnitude, magnitude >= 10000 ? 5 : 4);
  }
  *out++ = '-';
  out = write_digits(out, static_cast<unsigned>(ymd.month()), 2);
  *out++ = '-';
  return write_digits(out, static_cast<unsigned>(ymd.day()), 2);
}

std::string Date::to_string() const {
  // No terminator is written, so the string is built from the start and end pointers.
  char text[kMaxTextSize];
  return std::string(text, write_text(text));
}

std::optional<TimeOfDay> TimeOfDay::from_hms(std::uint32_t hour, std::uint32_t minute, std::uint32_t second,
                                             std::uint32_t nanos) {
  if (hour > 23 || minute > 59 || second > 60 || nanos >= kNanosPerSecond) return std::nullopt;
  // 23:59:60.5 is stored as second 86399 with 1,500,000,000 nanoseconds; second() and nanosecond()
  // turn that back into 60 and the half.
  if (second == 60) return TimeOfDay(hour * 3600 + minute * 60 + 59, nanos + kNanosPerSecond);
  return TimeOfDay(hour * 3600 + minute * 60 + second, nanos);
}

TimeOfDay TimeOfDay::hms(std::uint32_t hour, std::uint32_t minute, std::uint32_t second, std::uint32_t nanos) {
  auto time = from_hms(hour, minute, second, nanos);
  PLANNER_CHECK(time.has_value(), "TimeOfDay::hms of an invalid time");
  return *time;
}

std::optional<TimeOfDay> TimeOfDay::from_seconds(std::uint32_t seconds, std::uint32_t nanos) {
  if (seconds >= kSecondsPerDay || nanos >= 2 * kNanosPerSecond) return std::nullopt;
  // A fraction of a full second or more stands for second 60, which can follow only second 59 of a
  // minute.
  if (nanos >= kNanosPerSecond && seconds % 60 != 59) return std::nullopt;
  return TimeOfDay(seconds, nanos);
}

char* TimeOfDay::write_text(char* out) const {
  out = write_digits(out, hour(), 2);
  *out++ = ':';
  out = write_digits(out, minute(), 2);
  *out++ = ':';
  out = write_digits(out, second(), 2);
  const std::uint32_t fraction = nanosecond();
  if (fraction == 0) return out;
  *out++ = '.';
  // Takes the shortest of the three widths that loses nothing: 500,000,000 gives ".500", 1,500,000
  // gives ".001500" and 1,500 gives ".000001500".
  if (fraction % 1'000'000 == 0) return write_digits(out, fraction / 1'000'000, 3);
  if (fraction % 1'000 == 0) return write_digits(out, fraction / 1'000, 6);
  return write_digits(out, fraction, 9);
}

std::string TimeOfDay::to_string() const {
  char text[kMaxTextSize];
  return std::string(text, write_text(text));
}

DateTime DateTime::latest() {
  return DateTime{Date::latest(), *TimeOfDay::from_seconds(86399, TimeOfDay::kNanosPerSecond - 1)};
}
DateTime DateTime::earliest() { return DateTime{Date::earliest(), TimeOfDay{}}; }

// The result is never a leap second: even adding zero to 23:59:60 gives 00:00:00 of the next day.
std::optional<DateTime> DateTime::plus_seconds(std::int64_t seconds, std::uint32_t nanos) const {
  PLANNER_CHECK(nanos < TimeOfDay::kNanosPerSecond, "nanos out of range");
  // Carry a leap second as the next minute's first second.
  std::int64_t secs = time.seconds_since_midnight();
  std::int64_t frac = time.raw_nanos();
  if (frac >= TimeOfDay::kNanosPerSecond) {
    secs += 1;
    frac -= TimeOfDay::kNanosPerSecond;
  }
  // More seconds than the whole date range holds, so refusing larger shifts loses no valid result
  // and keeps the sums within 64 bits.
  constexpr std::int64_t kLimit = std::int64_t{70000} * 366 * kSecondsPerDay;
  if (seconds > kLimit || seconds < -kLimit) return std::nullopt;
  frac += nanos;
  // Both fractions are below one second here, so at most one second is carried.
  secs += seconds + frac / TimeOfDay::kNanosPerSecond;
  frac %= TimeOfDay::kNanosPerSecond;
  // Rounds down, so the seconds left are in 0..86399: -1 becomes day shift -1 and second 86399,
  // while -86400 becomes day shift -1 and second 0.
  std::int64_t day_shift = secs >= 0 ? secs / kSecondsPerDay : -((-secs + kSecondsPerDay - 1) / kSecondsPerDay);
  secs -= day_shift * kSecondsPerDay;
  auto new_date = date.plus_days(day_shift);
  if (!new_date) return std::nullopt;
  // Seconds and fraction are both reduced by now, so from_seconds has a value to dereference.
  return DateTime{*new_date,
                  *TimeOfDay::from_seconds(static_cast<std::uint32_t>(secs), static_cast<std::uint32_t>(frac))};
}

std::optional<DateTime> DateTime::plus_minutes(std::int64_t minutes) const {
  // The same limit as in plus_seconds, in minutes; checked first so that the multiplication by 60
  // cannot overflow.
  constexpr std::int64_t kLimit = std::int64_t{70000} * 366 * 1440;
  if (minutes > kLimit || minutes < -kLimit) return std::nullopt;
  return plus_seconds(minutes * 60);
}

std::int64_t DateTime::nanos_since(const DateTime& earlier) const {
  const std::int64_t seconds = (date.days_since_epoch() - earlier.date.days_since_epoch()) * kSecondsPerDay +
                               time.seconds_since_midnight() - earlier.time.seconds_since_midnight();
  // Raw nanoseconds carry a leap second's extra second: from 23:59:59 to 23:59:60 is
  // 1,000,000,000, and from 23:59:60 to the next midnight is 0.
  return seconds * std::int64_t{TimeOfDay::kNanosPerSecond} + time.raw_nanos() - earlier.time.raw_nanos();
}

char* DateTime::write_text(char* out) const {
  out = date.write_text(out);
  *out++ = 'T';
  return time.write_text(out);
}

std::string DateTime::to_string() const {
  char text[kMaxTextSize];
  return std::string(text, write_text(text));
}

}  // namespace planner
