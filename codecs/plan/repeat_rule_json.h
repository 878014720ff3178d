#pragma once
// Repeat rules in JSON: the rule (interval, weekdays, calendar days, end), its calendar days,
// the month patterns and the end of a repetition.

#include <tuple>

#include "codecs/json/values.h"
#include "codecs/plan/enum_names.h"
#include "codecs/plan/record_table.h"
#include "model/recurrence/repeat_rule.h"

namespace planner::json {

// "Never", or one-member objects {"Count": n} and {"Date": "YYYY-MM-DD"}. Naming Count or
// Date as a bare string is "invalid type: unit variant, expected newtype variant".
template <>
struct Codec<RepeatEnd> {
  static void write(Writer& w, const RepeatEnd& value);
  static ReadStatus read(Reader& r, RepeatEnd& out);
};

// {"Day": n} or {"Weekday": {"week": ..., "weekday": n}}; a bare name is an invalid type
// (a newtype or struct variant was expected).
template <>
struct Codec<MonthPattern> {
  static void write(Writer& w, const MonthPattern& value);
  static ReadStatus read(Reader& r, MonthPattern& out);
};

}  // namespace planner::json

namespace planner::plan_json {

// The content of the Weekday pattern: `week` and `weekday`, both required.
template <>
struct RecordTable<MonthPattern::Weekday> {
  static constexpr std::string_view expected = "struct variant MonthPattern::Weekday";
  static constexpr auto fields = std::tuple{field("week", &MonthPattern::Weekday::week, Need::required),
                                            field("weekday", &MonthPattern::Weekday::weekday, Need::required)};
};

// `pattern` required; `month` optional (null or absent: none), written only when present.
template <>
struct RecordTable<CalendarDay> {
  static constexpr std::string_view expected = "struct CalendarDay";
  static constexpr auto fields = std::tuple{field("pattern", &CalendarDay::pattern, Need::required),
                                            field("month", &CalendarDay::month, Need::optional, Written::when_present)};
};

// All four keys always written; every key optional on reading (1, seven false flags, no
// calendar days, Never); `weekdays` exactly seven booleans ("an array of length 7").
template <>
struct RecordTable<RepeatRule> {
  static constexpr std::string_view expected = "struct RepeatRule";
  static constexpr auto fields =
      std::tuple{field("interval", &RepeatRule::interval), field("weekdays", &RepeatRule::weekdays),
                 field("calendar_days", &RepeatRule::calendar_days), field("end", &RepeatRule::end)};
};

// The readers under the names the rest of the system knows them by; each reads one value
// from any source and gives it or the first reading error.
json::ReadResult<RepeatRule> repeat_rule_from_json(json::Reader& r);
json::ReadResult<CalendarDay> calendar_day_from_json(json::Reader& r);
json::ReadResult<MonthPattern::Weekday> month_pattern_weekday_from_json(json::Reader& r);
json::ReadResult<MonthPattern> month_pattern_variant_from_json(json::Reader& r);
json::ReadResult<RepeatEnd> repeat_end_variant_from_json(json::Reader& r);

}  // namespace planner::plan_json

namespace planner::json {

template <>
struct Codec<MonthPattern::Weekday> : plan_json::TableCodec<MonthPattern::Weekday> {};
template <>
struct Codec<CalendarDay> : plan_json::TableCodec<CalendarDay> {};
template <>
struct Codec<RepeatRule> : plan_json::TableCodec<RepeatRule> {};

}  // namespace planner::json
