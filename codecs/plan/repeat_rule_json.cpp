/*
 * Converts the end of a repetition and the month pattern, whose JSON form depends on which variant
 * they hold. Writing asks the value for its variant and emits a bare name or a one-member object.
 * Reading lets `read_enum` match the name against a variant table and call back for the content,
 * then builds the value from the index it returns. The named readers at the end pass their reader
 * on to `json::read_value`.
 */
#include "codecs/plan/repeat_rule_json.h"

#include "codecs/json/enum_form.h"

namespace planner::json {

namespace {

// The order here fixes the indexes that the reader below compares with: 0 is Never, 1 is Count, 2
// is Date. Moving an entry means changing those tests too.
constexpr Variant kEndVariants[] = {{"Never"}, {"Count", VariantKind::newtype}, {"Date", VariantKind::newtype}};
constexpr EnumForm kEndForm{"RepeatEnd", kEndVariants};

constexpr Variant kPatternVariants[] = {{"Day", VariantKind::newtype}, {"Weekday", VariantKind::structure}};
constexpr EnumForm kPatternForm{"MonthPattern", kPatternVariants};

// Writes a variant with content: the one-member object named `name` holding `content`.
template <typename T>
void write_variant(Writer& w, std::string_view name, const T& content) {
  begin_variant(w, name);
  Codec<T>::write(w, content);
  end_variant(w);
}

}  // namespace

void Codec<RepeatEnd>::write(Writer& w, const RepeatEnd& value) {
  if (const auto* count = value.as_count())
    write_variant(w, "Count", count->count);
  else if (const auto* date = value.as_date())
    write_variant(w, "Date", date->date);
  else
    write_unit_variant(w, "Never");
}

ReadStatus Codec<RepeatEnd>::read(Reader& r, RepeatEnd& out) {
  // The content goes into these locals first, and `out` is assigned only once the whole variant
  // has been read.
  RepeatEnd::Count count;
  RepeatEnd::OnDate date;
  // Index 1 reads a number and any other index a date, so Never must not reach this callback with
  // content to read.
  auto index = read_enum(r, kEndForm, [&](std::size_t variant) {
    return variant == 1 ? Codec<std::uint32_t>::read(r, count.count) : Codec<Date>::read(r, date.date);
  });
  PLANNER_TRY(index);
  if (*index == 0)
    out = RepeatEnd::never();
  else if (*index == 1)
    out = RepeatEnd{count};
  else
    out = RepeatEnd{date};
  return ok_status();
}

// A pattern that isn't a Day is dereferenced as a Weekday without a check, so a third kind would
// need its own branch here.
void Codec<MonthPattern>::write(Writer& w, const MonthPattern& value) {
  if (const auto* day = value.as_day())
    write_variant(w, "Day", day->day);
  else
    write_variant(w, "Weekday", *value.as_weekday());
}

ReadStatus Codec<MonthPattern>::read(Reader& r, MonthPattern& out) {
  MonthPattern::Day day;
  MonthPattern::Weekday weekday;
  // Index 0 is Day and 1 is Weekday, as listed in `kPatternVariants`.
  auto index = read_enum(r, kPatternForm, [&](std::size_t variant) {
    return variant == 0 ? Codec<std::uint32_t>::read(r, day.day) : Codec<MonthPattern::Weekday>::read(r, weekday);
  });
  PLANNER_TRY(index);
  if (*index == 0)
    out = MonthPattern{day};
  else
    out = MonthPattern{weekday};
  return ok_status();
}

}  // namespace planner::json

namespace planner::plan_json {

json::ReadResult<RepeatRule> repeat_rule_from_json(json::Reader& r) { return json::read_value<RepeatRule>(r); }
json::ReadResult<CalendarDay> calendar_day_from_json(json::Reader& r) { return json::read_value<CalendarDay>(r); }
json::ReadResult<MonthPattern::Weekday> month_pattern_weekday_from_json(json::Reader& r) {
  return json::read_value<MonthPattern::Weekday>(r);
}
json::ReadResult<MonthPattern> month_pattern_variant_from_json(json::Reader& r) {
  return json::read_value<MonthPattern>(r);
}
json::ReadResult<RepeatEnd> repeat_end_variant_from_json(json::Reader& r) { return json::read_value<RepeatEnd>(r); }

}  // namespace planner::plan_json
