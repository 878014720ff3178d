#include "base/date_text.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "base/text.h"

namespace planner {

std::string_view message(DateTextError error) {
  switch (error) {
    case DateTextError::invalid_characters:
      return "input contains invalid characters";
    case DateTextError::premature_end:
      return "premature end of input";
    case DateTextError::trailing_input:
      return "trailing input";
    case DateTextError::out_of_range:
      break;
  }
  return "input is out of range";
}

namespace {

// Decodes one UTF-8 character at the front of `s`; absent for a malformed one.
std::optional<std::pair<char32_t, std::size_t>> front_char(std::string_view s) {
  const unsigned char c = static_cast<unsigned char>(s[0]);
  if (c < 0x80) return std::pair<char32_t, std::size_t>{c, 1};
  std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
  if (length == 0 || s.size() < length) return std::nullopt;
  char32_t cp = c & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return std::pair<char32_t, std::size_t>{cp, length};
}

// A parse in progress over the remaining text; each step fails with the first fault.
class Scan {
 public:
  explicit Scan(std::string_view text) : s_(text) {}

  void skip_space() {
    while (!s_.empty()) {
      auto ch = front_char(s_);
      if (!ch || !is_unicode_white_space(ch->first)) return;
      s_.remove_prefix(ch->second);
    }
  }

  Status<DateTextError> literal(char c) {
    if (s_.empty()) return err(DateTextError::premature_end);
    if (s_[0] != c) return err(DateTextError::invalid_characters);
    s_.remove_prefix(1);
    return Unit{};
  }

  // min_digits..max_digits digits.
  Result<std::int64_t, DateTextError> number(std::size_t max_digits) {
    if (s_.empty()) return err(DateTextError::premature_end);
    std::int64_t n = 0;
    std::size_t i = 0;
    for (; i < max_digits && i < s_.size() && s_[i] >= '0' && s_[i] <= '9'; ++i) {
      if (n > (std::numeric_limits<std::int64_t>::max() - (s_[i] - '0')) / 10) return err(DateTextError::out_of_range);
      n = n * 10 + (s_[i] - '0');
    }
    if (i == 0) return err(DateTextError::invalid_characters);
    s_.remove_prefix(i);
    return n;
  }

  // A field preceded by optional white space, in [low, high].
  Result<std::int64_t, DateTextError> field(std::size_t max_digits, std::int64_t low, std::int64_t high) {
    skip_space();
    auto n = number(max_digits);
    if (n.ok() && (*n < low || *n > high)) return err(DateTextError::out_of_range);
    return n;
  }

  Result<std::int64_t, DateTextError> year() {
    skip_space();
    Result<std::int64_t, DateTextError> n = std::int64_t{0};
    if (!s_.empty() && (s_[0] == '-' || s_[0] == '+')) {
      const bool negative = s_[0] == '-';
      s_.remove_prefix(1);
      n = number(std::numeric_limits<std::size_t>::max());
      if (n.ok() && negative) n = -*n;
    } else {
      n = number(4);
    }
    if (n.ok() && (*n < std::numeric_limits<std::int32_t>::min() || *n > std::numeric_limits<std::int32_t>::max()))
      return err(DateTextError::out_of_range);
    return n;
  }

  // A point and one or more digits, when a point follows; nanoseconds.
  Result<std::uint32_t, DateTextError> fraction() {
    if (s_.empty() || s_[0] != '.') return 0u;
    s_.remove_prefix(1);
    if (s_.empty()) return err(DateTextError::premature_end);
    std::uint32_t nanos = 0;
    std::size_t i = 0;
    for (; i < s_.size() && s_[i] >= '0' && s_[i] <= '9'; ++i)
      if (i < 9) nanos = nanos * 10 + static_cast<std::uint32_t>(s_[i] - '0');
    if (i == 0) return err(DateTextError::invalid_characters);
    for (std::size_t k = i; k < 9; ++k) nanos *= 10;
    s_.remove_prefix(i);
    return nanos;
  }

  Status<DateTextError> end() {
    skip_space();
    if (!s_.empty()) return err(DateTextError::trailing_input);
    return Unit{};
  }

  std::string_view rest() const { return s_; }
  void reset(std::string_view rest) { s_ = rest; }

 private:
  std::string_view s_;
};

struct Ymd {
  std::int64_t year, month, day;
};

#define DATE_TEXT_TRY(var, expr)                            \
  auto var##_result = (expr);                               \
  if (!var##_result.ok()) return err(var##_result.error()); \
  auto var = *var##_result

#define DATE_TEXT_CHECK(expr)                       \
  do {                                              \
    auto status_ = (expr);                          \
    if (!status_.ok()) return err(status_.error()); \
  } while (false)

Result<Ymd, DateTextError> scan_ymd(Scan& scan) {
  DATE_TEXT_TRY(year, scan.year());
  scan.skip_space();
  DATE_TEXT_CHECK(scan.literal('-'));
  DATE_TEXT_TRY(month, scan.field(2, 1, 12));
  scan.skip_space();
  DATE_TEXT_CHECK(scan.literal('-'));
  DATE_TEXT_TRY(day, scan.field(2, 1, 31));
  return Ymd{year, month, day};
}

Result<Date, DateTextError> to_date(const Ymd& ymd) {
  if (ymd.year < Date::kMinYear || ymd.year > Date::kMaxYear) return err(DateTextError::out_of_range);
  auto date = Date::from_ymd(static_cast<std::int32_t>(ymd.year), static_cast<std::uint32_t>(ymd.month),
                             static_cast<std::uint32_t>(ymd.day));
  if (!date) return err(DateTextError::out_of_range);
  return *date;
}

// ":" second [fraction], with optional white space before the colon and the second.
Result<std::pair<std::int64_t, std::uint32_t>, DateTextError> scan_seconds(Scan& scan) {
  scan.skip_space();
  DATE_TEXT_CHECK(scan.literal(':'));
  DATE_TEXT_TRY(second, scan.field(2, 0, 60));
  DATE_TEXT_TRY(nanos, scan.fraction());
  return std::pair<std::int64_t, std::uint32_t>{second, nanos};
}

TimeOfDay to_time(std::int64_t hour, std::int64_t minute, std::int64_t second, std::uint32_t nanos) {
  return *TimeOfDay::from_hms(static_cast<std::uint32_t>(hour), static_cast<std::uint32_t>(minute),
                              static_cast<std::uint32_t>(second), nanos);
}

// The number written by the two digits of `text` at `at`, or -1 when they are not digits.
std::int64_t two_digits(std::string_view text, std::size_t at) {
  const char tens = text[at], units = text[at + 1];
  if (tens < '0' || tens > '9' || units < '0' || units > '9') return -1;
  return (tens - '0') * 10 + (units - '0');
}

// The fields of the written forms "YYYY-MM-DD" and "HH:MM:SS" (joined by a T for a date-time),
// which nearly every date and time read is, when `text` is one with each field in its range; none otherwise, and the
// text is then scanned in full (which finds the same fields in such a text, or the fault).
std::optional<Ymd> written_ymd(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::int64_t century = two_digits(text, 0), year = two_digits(text, 2);
  const std::int64_t month = two_digits(text, 5), day = two_digits(text, 8);
  if (century < 0 || year < 0 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  return Ymd{century * 100 + year, month, day};
}

std::optional<TimeOfDay> written_hms(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  const std::int64_t hour = two_digits(text, 0), minute = two_digits(text, 3), second = two_digits(text, 6);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) return std::nullopt;
  return to_time(hour, minute, second, 0);
}

}  // namespace

Result<Date, DateTextError> parse_date_text(std::string_view text) {
  if (auto ymd = written_ymd(text)) return to_date(*ymd);
  Scan scan(text);
  DATE_TEXT_TRY(ymd, scan_ymd(scan));
  DATE_TEXT_CHECK(scan.end());
  return to_date(ymd);
}

Result<TimeOfDay, DateTextError> parse_time_text(std::string_view text) {
  if (auto time = written_hms(text)) return *time;
  Scan scan(text);
  DATE_TEXT_TRY(hour, scan.field(2, 0, 23));
  scan.skip_space();
  DATE_TEXT_CHECK(scan.literal(':'));
  DATE_TEXT_TRY(minute, scan.field(2, 0, 59));
  // The seconds are optional: when they do not fit, they count as absent and the text after
  // the minute must then be white space.
  const std::string_view before_seconds = scan.rest();
  std::int64_t second = 0;
  std::uint32_t nanos = 0;
  if (auto seconds = scan_seconds(scan); seconds.ok()) {
    second = seconds->first;
    nanos = seconds->second;
  } else {
    scan.reset(before_seconds);
  }
  DATE_TEXT_CHECK(scan.end());
  return to_time(hour, minute, second, nanos);
}

Result<DateTime, DateTextError> parse_date_time_text(std::string_view text) {
  if (text.size() == 19 && text[10] == 'T') {
    // As the scan does, the date is checked after the time.
    const auto ymd = written_ymd(text.substr(0, 10));
    const auto time = written_hms(text.substr(11));
    if (ymd && time) {
      DATE_TEXT_TRY(date, to_date(*ymd));
      return DateTime{date, *time};
    }
  }
  Scan scan(text);
  DATE_TEXT_TRY(ymd, scan_ymd(scan));
  scan.skip_space();
  DATE_TEXT_CHECK(scan.literal('T'));
  DATE_TEXT_TRY(hour, scan.field(2, 0, 23));
  scan.skip_space();
  DATE_TEXT_CHECK(scan.literal(':'));
  DATE_TEXT_TRY(minute, scan.field(2, 0, 59));
  DATE_TEXT_TRY(seconds, scan_seconds(scan));
  DATE_TEXT_CHECK(scan.end());
  DATE_TEXT_TRY(date, to_date(ymd));
  return DateTime{date, to_time(hour, minute, seconds.first, seconds.second)};
}

}  // namespace planner
