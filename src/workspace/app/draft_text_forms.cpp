/*
 * Turns typed text into dates and times and writes dates back in one form. Reading trims first,
 * then tries the dotted form and after it the plan file's form; parse_draft_date and
 * canonical_date_text both go through read_draft_date, so a field never reformats a text that
 * parsing would refuse.
 */
#include "workspace/app/draft_text_forms.h"

#include <algorithm>
#include <cstdlib>

#include "base/date_text.h"
#include "base/text.h"
#include "model/quick_entry.h"
#include "workspace/planning/clock_text.h"

namespace planner::workspace {

namespace {

// False for an empty text, so a missing field as in "5..2025" is refused instead of read as zero.
bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One or two digits.
std::optional<std::uint32_t> read_day_field(std::string_view text) {
  if (text.size() > 2 || !all_digits(text)) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) value = value * 10 + static_cast<std::uint32_t>(c - '0');
  return value;
}

// Digits after an optional sign, within the representable years.
std::optional<std::int32_t> read_year_field(std::string_view text) {
  // Only one sign is taken off; a second one fails the digit check below.
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (!all_digits(text)) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    value = value * 10 + (c - '0');
    // Checked after each digit, so a long run of digits stops here before the 64-bit value can
    // overflow.
    if (value > Date::kMaxYear) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

// "%d.%m.%Y".
std::optional<Date> read_day_month_year(std::string_view text) {
  const std::size_t first_dot = text.find('.');
  if (first_dot == std::string_view::npos) return std::nullopt;
  const std::size_t second_dot = text.find('.', first_dot + 1);
  if (second_dot == std::string_view::npos) return std::nullopt;
  const auto day = read_day_field(text.substr(0, first_dot));
  const auto month = read_day_field(text.substr(first_dot + 1, second_dot - first_dot - 1));
  const auto year = read_year_field(text.substr(second_dot + 1));
  if (!day || !month || !year) return std::nullopt;
  return Date::from_ymd(*year, *month, *day);
}

// 25 gives "0025", -5 gives "-0005" and 12345 gives "+12345"; read_year_field accepts all three.
std::string year_text(std::int32_t year) {
  std::string digits = std::to_string(std::abs(year));
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  if (year < 0) return "-" + digits;
  if (year > 9999) return "+" + digits;
  return digits;
}

}  // namespace

std::string format_draft_date(Date date) {
  return two_digit_text(date.day()) + "." + two_digit_text(date.month()) + "." + year_text(date.year());
}

std::optional<Date> read_draft_date(std::string_view text) {
  const std::string trimmed = trim_unicode(text);
  // A short year is taken literally: "5.3.25" is year 25, which canonical_date_text shows as
  // 05.03.0025.
  if (auto date = read_day_month_year(trimmed)) return date;
  // The plan file's form, as the plan's own reader reads it.
  auto iso = parse_date_text(trimmed);
  if (iso.ok()) return iso.value();
  return std::nullopt;
}

Result<std::optional<Date>, DraftError> parse_draft_date(std::string_view text) {
  // Blank is tested before reading, since read_draft_date gives the same empty result for blank
  // and unreadable texts.
  if (!trimmed_non_empty(text)) return std::optional<Date>();
  if (auto date = read_draft_date(text)) return date;
  return err(DraftError::of(DraftProblem::BadDate));
}

std::string canonical_date_text(std::string_view text) {
  if (const auto date = read_draft_date(text)) return format_draft_date(*date);
  return std::string(text);
}

std::optional<TimeOfDay> read_draft_time(std::string_view text) { return read_hours_minutes(trim_unicode(text)); }

}  // namespace planner::workspace
