/*
 * Turns the raw text of one argument into a typed value or a refusal. The parse_*_arg functions
 * hold the rules and give plain results, with numbers going through two shared integer readers
 * that check for overflow before each step. The *_value functions at the end wrap those results as
 * ArgValue or ValueRefusal, the form an ArgSpec takes as its parser. The type wrapped there is the
 * one a command's reader must later ask for: text for IDs and titles, a Date, a 32-bit estimate or
 * a 64-bit index.
 */
#include "cli/args/value_parsers.h"

#include <limits>

#include "base/text.h"

namespace planner::cli {
namespace {

// Empty text gets this message, while a sign with nothing after it gets the invalid digit one.
constexpr const char* kEmpty = "cannot parse integer from empty string";
constexpr const char* kInvalidDigit = "invalid digit found in string";
constexpr const char* kTooLarge = "number too large to fit in target type";
constexpr const char* kTooSmall = "number too small to fit in target type";

// Compares with the ASCII range directly, so the locale plays no part and the bytes of non-ASCII
// digits are refused.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The standard unsigned integer syntax: an optional '+', then one or more digits.
Result<std::uint64_t, std::string> parse_unsigned(std::string_view text) {
  // front() on an empty view is undefined, so this test has to come first.
  if (text.empty()) return err(std::string(kEmpty));
  if (text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return err(std::string(kInvalidDigit));
  std::uint64_t value = 0;
  for (char c : text) {
    if (!is_digit(c)) return err(std::string(kInvalidDigit));
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so value never wraps. With value 1844674407370955161, digit 5
    // passes and gives the maximum, 18446744073709551615, while digit 6 lowers the limit to
    // 1844674407370955160 and is refused.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return err(std::string(kTooLarge));
    value = value * 10 + digit;
  }
  return value;
}

// The standard signed 64-bit syntax: an optional '+' or '-', then one or more digits.
Result<std::int64_t, std::string> parse_signed(std::string_view text) {
  if (text.empty()) return err(std::string(kEmpty));
  const bool negative = text.front() == '-';
  if (negative || text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return err(std::string(kInvalidDigit));
  // Accumulate towards the sign so that the most negative value fits.
  std::int64_t value = 0;
  for (char c : text) {
    if (!is_digit(c)) return err(std::string(kInvalidDigit));
    const int digit = c - '0';
    if (negative) {
      // The division truncates towards zero, which is the rounding needed below zero. With value
      // -922337203685477580, digit 8 passes and gives the minimum, while digit 9 makes the limit
      // -922337203685477579 and is refused.
      if (value < (std::numeric_limits<std::int64_t>::min() + digit) / 10) return err(std::string(kTooSmall));
      value = value * 10 - digit;
    } else {
      if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return err(std::string(kTooLarge));
      value = value * 10 + digit;
    }
  }
  return value;
}

}  // namespace

Result<std::string, std::string> parse_task_id_arg(std::string_view raw) {
  // Printing the number back and comparing catches the other spellings: "+7" and "007" both print
  // as "7". The order matters, as *number may be read only after ok().
  auto number = parse_unsigned(raw);
  // Only the canonical form: no sign, no leading zero, not zero.
  if (!number.ok() || *number == 0 || std::to_string(*number) != raw)
    return err(std::string("expected a positive decimal ID without leading zeroes"));
  return std::string(raw);
}

Result<Date, std::string> parse_date_arg(std::string_view raw) {
  const auto refuse = [] { return err(std::string("expected a calendar date in YYYY-MM-DD format")); };
  // The length is tested first, which makes the fixed indexes here and below valid.
  if (raw.size() != 10 || raw[4] != '-' || raw[7] != '-') return refuse();
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (!is_digit(raw[i])) return refuse();
  // Does no checking itself and relies on the digit loop above. For "2024-05-09" the three calls
  // give 2024, 5 and 9.
  const auto number = [&](std::size_t from, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + static_cast<std::uint32_t>(raw[i] - '0');
    return value;
  };
  const auto date = Date::from_ymd(static_cast<std::int32_t>(number(0, 4)), number(5, 2), number(8, 2));
  // Ten well-placed digits and dashes need not name a real day, so the date must exist and also
  // print back as the same text.
  if (!date || date->to_string() != raw) return refuse();
  return *date;
}

Result<std::string, std::string> parse_title_arg(std::string_view raw) {
  auto title = trimmed_non_empty(raw);
  if (!title) return err(std::string("enter a task title"));
  return std::move(*title);
}

Result<std::uint32_t, std::string> parse_estimate_arg(std::string_view raw) {
  // Read as signed so that "-5" gets the range message, "-5 is not in 1..=4294967295", and not a
  // complaint about its sign. The range is checked at 64 bits, before the cast could cut the
  // number down.
  auto number = parse_signed(raw);
  PLANNER_TRY(number);
  if (*number < 1 || *number > std::int64_t{std::numeric_limits<std::uint32_t>::max()})
    return err(std::to_string(*number) + " is not in 1..=4294967295");
  return static_cast<std::uint32_t>(*number);
}

// No canonical form is asked for, unlike task IDs: "+02" reads as 2.
Result<std::uint64_t, std::string> parse_index_arg(std::string_view raw) { return parse_unsigned(raw); }

// Relies on the order of kSideNames: position 0 is Local and position 1 is Server.
std::optional<SideChoice> parse_side_arg(std::string_view raw) {
  if (raw == kSideNames[0]) return SideChoice::Local;
  if (raw == kSideNames[1]) return SideChoice::Server;
  return std::nullopt;
}

}  // namespace planner::cli

namespace planner::cli {
namespace {

template <typename T>
Result<ArgValue, ValueRefusal> as_value(Result<T, std::string> parsed) {
  if (!parsed.ok()) return err(ValueRefusal{std::move(parsed).error(), {}});
  return ArgValue(std::move(parsed).value());
}

}  // namespace

Result<ArgValue, ValueRefusal> task_id_value(std::string_view raw) { return as_value(parse_task_id_arg(raw)); }
Result<ArgValue, ValueRefusal> date_value(std::string_view raw) { return as_value(parse_date_arg(raw)); }
Result<ArgValue, ValueRefusal> title_value(std::string_view raw) { return as_value(parse_title_arg(raw)); }
Result<ArgValue, ValueRefusal> estimate_value(std::string_view raw) { return as_value(parse_estimate_arg(raw)); }
Result<ArgValue, ValueRefusal> index_value(std::string_view raw) { return as_value(parse_index_arg(raw)); }

// Does not go through as_value, because this refusal carries the list of possible values in place
// of a message.
Result<ArgValue, ValueRefusal> side_value(std::string_view raw) {
  if (auto side = parse_side_arg(raw)) return ArgValue(*side);
  return err(ValueRefusal{{}, {std::begin(kSideNames), std::end(kSideNames)}});
}

}  // namespace planner::cli
