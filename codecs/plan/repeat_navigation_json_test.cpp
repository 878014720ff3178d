// Reading and writing repeat rules, calendar days, navigation orders and board columns.

#include <gtest/gtest.h>

#include <string>

#include "codecs/plan/plan_codec_test_support.h"

namespace planner::plan_json {
namespace {

using testing::check_cases;

// The text an untouched rule is written as; all four keys appear even at their defaults.
constexpr std::string_view kDefaultRule =
    R"({"interval":1,"weekdays":[false,false,false,false,false,false,false],"calendar_days":[],"end":"Never"})";

// The arguments are pasted in as raw JSON, so a string must bring its own quotes. The weekdays
// stay all false, so this helper can't express a case that expects other flags.
std::string rule_with(std::string_view calendar_days, std::string_view end, std::string_view interval = "1") {
  return std::string(R"({"interval":)") + std::string(interval) +
         R"(,"weekdays":[false,false,false,false,false,false,false],"calendar_days":)" + std::string(calendar_days) +
         R"(,"end":)" + std::string(end) + "}";
}

// `[0]` sets only the interval, and the three fields the array doesn't reach keep their defaults.
// Zero passes, as does 4294967295, the largest u32. An `end` inside the unknown object is skipped
// with it and doesn't count as the rule's own. The date 2025-3-31 is read without its padding zero
// and written with it.
TEST(RepeatRuleJson, EveryKeyIsOptional) {
  // Each case pairs an input with the JSON or the error expected back. Six weekdays fail on length
  // at column 49, the closing bracket; eight fail as trailing characters at column 57, where the
  // eighth `true` starts. A null interval is a type error, but a null `end` is `expected value`,
  // because an enumeration needs a name or an object. A second member beside `Count` fails at the
  // comma in column 20.
  check_cases(
      "RepeatRule",
      {
          {"{}", std::string(kDefaultRule)},
          {"[]", std::string(kDefaultRule)},
          {R"([0])", rule_with("[]", R"("Never")", "0")},
          {R"({"interval": 4294967295, "unknown": {"end": 1}})", rule_with("[]", R"("Never")", "4294967295")},
          {R"({"end": {"Count": 3}})", rule_with("[]", R"({"Count":3})")},
          {R"({"end": {"Date": "2025-3-31"}})", rule_with("[]", R"({"Date":"2025-03-31"})")},
          {R"({"end": {"Never": null}})", std::string(kDefaultRule)},
          {R"({"calendar_days": [{"pattern": {"Weekday": ["Last", 4]}, "month": null}]})",
           rule_with(R"([{"pattern":{"Weekday":{"week":"Last","weekday":4}}}])", R"("Never")")},
          {R"({"interval": null})", "error: invalid type: null, expected u32 at line 1 column 17"},
          {R"({"weekdays": [true, true, true, true, true, true]})",
           "error: invalid length 6, expected an array of length 7 at line 1 column 49"},
          {R"({"weekdays": [true, true, true, true, true, true, true, true]})",
           "error: trailing characters at line 1 column 57"},
          {R"({"weekdays": [true, 1, true, true, true, true, true]})",
           "error: invalid type: integer `1`, expected a boolean at line 1 column 22"},
          {R"({"end": "Count"})", "error: invalid type: unit variant, expected newtype variant at line 1 column 15"},
          {R"({"end": "never"})",
           "error: unknown variant `never`, expected one of `Never`, `Count`, `Date` at line 1 column 15"},
          {R"({"end": {"Count": null}})", "error: invalid type: null, expected u32 at line 1 column 22"},
          {R"({"end": null})", "error: expected value at line 1 column 9"},
          {R"({"end": {"Count": 3, "Date": "2025-01-01"}})", "error: expected value at line 1 column 20"},
          {R"({"end": "Never", "end": "Never"})", "error: duplicate field `end` at line 1 column 23"},
          {R"([1, [false, false, false, false, false, false, false], [], "Never", 5])",
           "error: trailing characters at line 1 column 69"},
      });
}

// Month 13, day 0 and weekday 9 all come back unchanged, so reading a calendar day applies no
// calendar ranges. An array may stop before the optional month, so `[{"Day": 1}]` is enough, while
// `[]` lacks the required pattern and fails.
TEST(CalendarDayJson, PatternIsRequiredAndMonthOptional) {
  // The kind named in the message follows the variant: a bare `Day` needed a newtype, a bare
  // `Weekday` a struct. Both fields of the inner Weekday record are required, so `["Last"]` fails
  // at its closing bracket, column 32.
  check_cases(
      "CalendarDay",
      {
          {R"({"pattern": {"Day": 31}})", R"({"pattern":{"Day":31}})"},
          {R"({"pattern": {"Day": 31}, "month": null})", R"({"pattern":{"Day":31}})"},
          {R"({"month": 13, "pattern": {"Day": 0}, "note": [1, 2]})", R"({"pattern":{"Day":0},"month":13})"},
          {R"([{"Day": 1}])", R"({"pattern":{"Day":1}})"},
          {R"([{"Weekday": {"weekday": 9, "week": "First", "x": 1}}, 2])",
           R"({"pattern":{"Weekday":{"week":"First","weekday":9}},"month":2})"},
          {R"([])", "error: invalid length 0, expected struct CalendarDay with 2 elements at line 1 column 2"},
          {R"({"month": 1})", "error: missing field `pattern` at line 1 column 12"},
          {R"({"pattern": "Day"})", "error: invalid type: unit variant, expected newtype variant at line 1 column 17"},
          {R"({"pattern": "Weekday"})",
           "error: invalid type: unit variant, expected struct variant at line 1 column 21"},
          {R"({"pattern": {"Week": 1}})",
           "error: unknown variant `Week`, expected `Day` or `Weekday` at line 1 column 19"},
          {R"({"pattern": {"Weekday": {"week": "Last"}}})", "error: missing field `weekday` at line 1 column 40"},
          {R"({"pattern": {"Weekday": ["Last"]}})",
           "error: invalid length 1, expected struct variant MonthPattern::Weekday with 2 elements at line 1 column "
           "32"},
          {R"({"pattern": {"Weekday": {"week": "last", "weekday": 1}}})",
           "error: unknown variant `last`, expected one of `First`, `Second`, `Third`, `Fourth`, `Last` at line 1 "
           "column 39"},
          {R"({"pattern": {"Weekday": "x"}})",
           "error: invalid type: string \"x\", expected struct variant MonthPattern::Weekday at line 1 column 27"},
          {R"({"pattern": null})", "error: expected value at line 1 column 13"},
          {R"("x")", "error: invalid type: string \"x\", expected struct CalendarDay at line 1 column 3"},
      });
}

// Repeats depend on the field. `groups`, `entries` and `mobile_pins` keep order and duplicates;
// `hidden_items` and `hidden_sections` drop duplicates and come out sorted, so board, today, board
// gives today, board. A group named twice inside `items` is accepted, unlike a repeated field: the
// later list replaces the earlier, leaving `tools` with board alone.
TEST(NavigationOrderJson, KeysAreWrittenOnlyWithContent) {
  // Null means no pins for `mobile_pins` but is a type error for `groups`. Pins come in exactly
  // two: one fails on length, three at the start of the third, column 36. The array form holds six
  // values, so the last case is refused at its seventh, column 28.
  check_cases(
      "NavigationOrder",
      {
          {"{}", "{}"},
          {"[]", "{}"},
          {R"({"groups": [], "items": {}, "hidden_items": [], "mobile_pins": null, "entries": [],
           "hidden_sections": []})",
           "{}"},
          {R"({"hidden_items": ["board", "today", "board"]})", R"({"hidden_items":["today","board"]})"},
          {R"({"items": {"tools": ["habits"], "tasks": ["inbox"], "tools": ["board"]}})",
           R"({"items":{"tasks":["inbox"],"tools":["board"]}})"},
          {R"({"mobile_pins": ["board", "board"]})", R"({"mobile_pins":["board","board"]})"},
          {R"({"entries": ["tags", {"item": "inbox"}, {"projects": null}, "tags"]})",
           R"({"entries":["tags",{"item":"inbox"},"projects","tags"]})"},
          {R"({"hidden_sections": ["tags", "projects", {"item": "habits"}, {"item": "today"}, "tags"]})",
           R"({"hidden_sections":[{"item":"today"},{"item":"habits"},"projects","tags"]})"},
          {R"([["tools", "tools"]])", R"({"groups":["tools","tools"]})"},
          {R"({"mobile_pins": ["board"]})",
           "error: invalid length 1, expected an array of length 2 at line 1 column 25"},
          {R"({"mobile_pins": ["board", "inbox", "today"]})", "error: trailing characters at line 1 column 36"},
          {R"({"entries": ["item"]})",
           "error: invalid type: unit variant, expected newtype variant at line 1 column 19"},
          {R"({"groups": ["Tasks"]})",
           "error: unknown variant `Tasks`, expected one of `tasks`, `planning`, `tools`, `projects`, `tags` at line 1 "
           "column 19"},
          {R"({"items": {"tools": ["Board"]}})",
           "error: unknown variant `Board`, expected one of `today`, `inbox`, `someday`, `planner`, `upcoming`, "
           "`calendar`, `board`, `matrix`, `timeline`, `habits` at line 1 column 28"},
          {R"({"items": {"desk": []}})",
           "error: unknown variant `desk`, expected one of `tasks`, `planning`, `tools`, `projects`, `tags` at line 1 "
           "column 18"},
          {R"({"groups": null})", "error: invalid type: null, expected a sequence at line 1 column 15"},
          {R"({"groups": [], "groups": []})", "error: duplicate field `groups` at line 1 column 24"},
          {R"([[], {}, [], null, [], [], 1])", "error: trailing characters at line 1 column 28"},
      });
}

// With both keys required, the array form can't be cut short either. The largest id is
// 18446744073709551615, the u64 maximum; one more is read as a floating point number, so the error
// is about the type and shows the rounded value.
TEST(CustomBoardColumnJson, IdAndNameAreRequired) {
  check_cases(
      "CustomBoardColumn",
      {
          {R"({"name": "Review", "id": 11, "colour": "red"})", R"({"id":11,"name":"Review"})"},
          {R"([11, "Review"])", R"({"id":11,"name":"Review"})"},
          {R"({"id": 18446744073709551615, "name": ""})", R"({"id":18446744073709551615,"name":""})"},
          {R"({"id": 11})", "error: missing field `name` at line 1 column 10"},
          {R"([11])", "error: invalid length 1, expected struct CustomBoardColumn with 2 elements at line 1 column 4"},
          {R"({"id": 18446744073709551616, "name": ""})",
           "error: invalid type: floating point `18446744073709552000.0`, expected u64 at line 1 column 28"},
          {R"(5)", "error: invalid type: integer `5`, expected struct CustomBoardColumn at line 1 column 1"},
      });
}

}  // namespace
}  // namespace planner::plan_json
