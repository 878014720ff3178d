// Reading and writing the plan's records: defaults, omissions, null rules, the array form,
// repeated and unknown keys, and the error texts, one table per record type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/plan/plan_codec_test_support.h"

namespace planner::plan_json {
namespace {

using testing::check_cases;

// Written compactly so that the expected texts stay on one line.
TEST(TaskJson, ReadsAndWritesTheTaskKeys) {
  // This is both what reading "{}" must produce and the base text for the other cases. Five keys
  // are missing from it because their default is not written: estimate_minutes, repeat_rule,
  // event, custom_board_column and completed_on. Other empty values, such as project or archived,
  // are written as null. The keys stand in the order the writer emits them, so a reordered table
  // breaks this text.
  const std::string default_task =
      R"({"id":0,"title":"","description":"","project":null,"tags":[],"checklist":[],"start":null,)"
      R"("due":null,"time":null,"reminder":false,"repeat":"Never","series_id":null,"series_date":null,)"
      R"("repeat_template":false,"repeat_after_completion":false,"priority":"Normal","deferred":false,)"
      R"("in_progress":false,"completed":false,"archived":null,"trashed":null,"focus_sessions":0})";
  // The default task with `member` inserted before the key `key_before`.
  auto with = [&](std::string_view key_before, std::string_view member, std::string text = {}) {
    // A default argument cannot use a captured variable, so an empty text stands for default_task.
    // Passing a text lets calls nest, as the case with both custom_board_column and completed_on
    // does.
    if (text.empty()) text = default_task;
    // The search includes the quotes and the colon, so "completed" cannot match inside
    // "completed_on". The key must be in the text: if it is not, find returns npos and insert
    // throws, which fails the test.
    text.insert(text.find(std::string("\"").append(key_before).append("\":")), std::string(member) + ",");
    return text;
  };
  // The default task (or `text`) with `from` replaced by `to`.
  auto replaced = [&](std::string_view from, std::string_view to, std::string text = {}) {
    if (text.empty()) text = default_task;
    // Only the first match changes, and a `from` that does not occur throws instead of leaving the
    // text as it was.
    return text.replace(text.find(from), from.size(), to);
  };
  // Each pair is an input and the text expected back, or an error. An estimate of 0 is written
  // because it differs from null, while a repeat rule spelled out with its default values is
  // dropped. In the "AfterCompletion" case the error falls on the priority value at column 43,
  // which shows that this repeat value was accepted. The array form counts the keys that writing
  // may omit: the last case holds 28 values for 27 fields, and column 135 is the 28th.
  check_cases(
      "Task",
      {
          {"{}", default_task},
          {"[]", default_task},
          {" {\"Title\": \"x\"} ", default_task},
          {R"({"future_key": {"a": [1, {"b": null}]}, "future_key": 2})", default_task},
          {R"({"estimate_minutes": null, "project": null, "start": null, "due": null, "time": null,
           "series_id": null, "series_date": null, "custom_board_column": null, "completed_on": null,
           "archived": null, "trashed": null})",
           default_task},
          {R"({"estimate_minutes": 0})", with("reminder", R"("estimate_minutes":0)")},
          {R"({"event": true})", with("deferred", R"("event":true)")},
          {R"({"event": false})", default_task},
          {R"({"custom_board_column": 5, "completed_on": "2025-3-5"})",
           with("archived", R"("completed_on":"2025-03-05")", with("completed", R"("custom_board_column":5)"))},
          {R"({"repeat_rule": {"end": {"Count": 3}}})",
           with("series_id", R"("repeat_rule":{"interval":1,"weekdays":[false,false,false,false,false,false,false],)"
                             R"("calendar_days":[],"end":{"Count":3}})")},
          {R"({"repeat_rule": {"weekdays": [false, false, true, false, false, false, false]}})",
           with("series_id", R"("repeat_rule":{"interval":1,"weekdays":[false,false,true,false,false,false,false],)"
                             R"("calendar_days":[],"end":"Never"})")},
          {R"({"repeat_rule": {"interval": 1, "end": "Never"}})", default_task},
          {R"({"ti\u0074le": "x", "priority": "\u004cow"})",
           replaced(R"("title":"")", R"("title":"x")", replaced(R"("priority":"Normal")", R"("priority":"Low")"))},
          {R"({"priority": {"High": null}})", replaced(R"("priority":"Normal")", R"("priority":"High")")},
          {R"({"event": null})", "error: invalid type: null, expected a boolean at line 1 column 14"},
          {R"({"title": null})", "error: invalid type: null, expected a string at line 1 column 14"},
          {R"({"title": "a", "title": "a"})", "error: duplicate field `title` at line 1 column 23"},
          {R"({"project": null, "project": 3})", "error: duplicate field `project` at line 1 column 28"},
          {R"({"priority": "high"})",
           "error: unknown variant `high`, expected one of `High`, `Normal`, `Low` at line 1 column 19"},
          {R"({"priority": {"High": 1}})", "error: invalid type: integer `1`, expected unit at line 1 column 24"},
          {R"({"repeat": "AfterCompletion", "priority": 1})", "error: expected value at line 1 column 43"},
          {R"({"id": -1})", "error: invalid value: integer `-1`, expected u64 at line 1 column 10"},
          {R"({"focus_sessions": 4294967296})",
           "error: invalid value: integer `4294967296`, expected u32 at line 1 column 30"},
          {R"({"time": "24:00"})", "error: input is out of range at line 1 column 16"},
          {"null", "error: invalid type: null, expected struct Task at line 1 column 4"},
          {"[0,\"\",\"\",null,[],[],null,null,null,null,false,\"Never\",{},null,null,false,false,\"Normal\",false,"
           "false,false,null,false,null,null,null,0,1]",
           "error: trailing characters at line 1 column 135"},
      });
}

TEST(ChecklistItemJson, EveryKeyIsOptional) {
  // An array may stop early, and the fields it does not reach keep their defaults. Error columns
  // depend on the kind of value: the number in {"done": 1} is at column 10 but is reported at 11,
  // just past it, while the string "x" is reported at its closing quote, column 3.
  check_cases("ChecklistItem",
              {
                  {"{}", R"({"title":"","done":false})"},
                  {"[]", R"({"title":"","done":false})"},
                  {R"(["a", true])", R"({"title":"a","done":true})"},
                  {R"({"done": true, "extra": [], "title": "b"})", R"({"title":"b","done":true})"},
                  {R"({"done": 1})", "error: invalid type: integer `1`, expected a boolean at line 1 column 11"},
                  {R"("x")", "error: invalid type: string \"x\", expected struct ChecklistItem at line 1 column 3"},
              });
}

TEST(ProjectJson, IdAndNameAreRequired) {
  // The array [5, "Work"] is enough because the two fields after it are optional, but [5] stops
  // before the required name. That message gives the full length of 4, not the 2 that would do.
  // When several keys are missing, the first in table order is named, so {} reports id. An empty
  // description is written, while an absent parent is left out.
  check_cases("Project",
              {
                  {R"({"id": 5, "name": "Work"})", R"({"id":5,"name":"Work","description":""})"},
                  {R"({"id": 5, "name": "Work", "parent": null})", R"({"id":5,"name":"Work","description":""})"},
                  {R"({"parent": 2, "name": "W", "id": 5, "description": "d"})",
                   R"({"id":5,"name":"W","description":"d","parent":2})"},
                  {R"([5, "Work"])", R"({"id":5,"name":"Work","description":""})"},
                  {R"({"id": 5})", "error: missing field `name` at line 1 column 9"},
                  {R"({})", "error: missing field `id` at line 1 column 2"},
                  {R"([5])", "error: invalid length 1, expected struct Project with 4 elements at line 1 column 3"},
                  {R"([5, "a", "b", null, 1])", "error: trailing characters at line 1 column 21"},
                  {R"({"id": 5, "name": "a", "id": 5})", "error: duplicate field `id` at line 1 column 28"},
              });
}

TEST(HabitJson, DatesAreSortedSets) {
  // Both date lists come back in ascending order with repeats merged, so three dates with one
  // repeated become two. An empty `dates` satisfies the requirement, but leaving the key out does
  // not; `partial` may be absent and is still written as []. The date 2025-02-30 has a valid shape
  // but is refused because February has no 30th day.
  check_cases(
      "Habit",
      {
          {R"({"id": 1, "name": "Run", "dates": ["2025-03-04", "2025-03-01", "2025-03-04"]})",
           R"({"id":1,"name":"Run","dates":["2025-03-01","2025-03-04"],"partial":[]})"},
          {R"({"id": 1, "name": "Run", "dates": [], "partial": ["2025-01-02", "2024-12-31", "2025-01-02"]})",
           R"({"id":1,"name":"Run","dates":[],"partial":["2024-12-31","2025-01-02"]})"},
          {R"({"id": 1, "name": "Run"})", "error: missing field `dates` at line 1 column 24"},
          {R"({"id": 1})", "error: missing field `name` at line 1 column 9"},
          {R"([1, "Run"])", "error: invalid length 2, expected struct Habit with 4 elements at line 1 column 10"},
          {R"({"id": 1, "name": "a", "dates": "2025-01-01"})",
           "error: invalid type: string \"2025-01-01\", expected a sequence at line 1 column 44"},
          {R"({"id": 1, "name": "a", "dates": ["2025-02-30"]})", "error: input is out of range at line 1 column 45"},
      });
}

TEST(ReminderJson, AllKeysAreRequired) {
  // The unknown key x appears three times with different types and is skipped each time, since
  // only known keys are checked for repeats. A fraction of .5 seconds is written with three
  // digits, as .500. The "premature end of input" concerns the time text, which lacks its seconds,
  // and not the JSON; column 39 is that string's closing quote.
  check_cases(
      "Reminder",
      {
          {R"({"x": 1, "task_id": 3, "x": [], "at": "2025-03-05T10:00:00", "title": "t", "x": {}})",
           R"({"task_id":3,"at":"2025-03-05T10:00:00","title":"t"})"},
          {R"([3, "2025-03-05T10:00:00.5", "t"])", R"({"task_id":3,"at":"2025-03-05T10:00:00.500","title":"t"})"},
          {R"({"task_id": 3, "at": "2025-03-05T10:00:00"})", "error: missing field `title` at line 1 column 43"},
          {R"({"task_id": 3, "at": "2025-03-05T10:00", "title": "t"})",
           "error: premature end of input at line 1 column 39"},
          {R"([3])", "error: invalid length 1, expected struct Reminder with 3 elements at line 1 column 3"},
      });
}

TEST(TimerSettingsJson, AbsentKeysTakeTheDefaults) {
  const std::string defaults = R"({"work":25,"short":5,"long":15,"every":4,"auto_start":true})";
  // The key short_break is unknown, so its 9 is skipped and short stays at 5. A repeated key is an
  // error even when both values are equal, as with the two 50s. The array form has five places, so
  // the sixth value, at column 20, counts as trailing.
  check_cases("TimerSettings",
              {
                  {"{}", defaults},
                  {"[]", defaults},
                  {R"({"work": 50})", R"({"work":50,"short":5,"long":15,"every":4,"auto_start":true})"},
                  {R"([1, 2, 3, 4, false])", R"({"work":1,"short":2,"long":3,"every":4,"auto_start":false})"},
                  {R"({"short_break": 9})", defaults},
                  {R"({"work": 50, "work": 50})", "error: duplicate field `work` at line 1 column 20"},
                  {R"({"auto_start": null})", "error: invalid type: null, expected a boolean at line 1 column 19"},
                  {R"("x")", "error: invalid type: string \"x\", expected struct TimerSettings at line 1 column 3"},
                  {R"([1, 2, 3, 4, true, 6])", "error: trailing characters at line 1 column 20"},
              });
}

}  // namespace
}  // namespace planner::plan_json
