#include "codecs/commands/command_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/json/document.h"

namespace planner::json {
namespace {

// One reading case: the input and either the compact text written back, or "error: " and
// the error's display text.
struct Case {
  std::string input;
  std::string expected;
};

template <typename T>
std::string round_trip(const std::string& input) {
  auto value = from_json<T>(input);
  if (!value.ok()) return "error: " + value.error().display();
  return to_json(*value, Layout::compact);
}

template <typename T>
void check_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(round_trip<T>(c.input), c.expected) << c.input;
}

// Inputs that are already in the written form and must come back byte for byte.
template <typename T>
void check_golden(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) EXPECT_EQ(round_trip<T>(text), text);
}

const std::string kTask =
    R"({"id":"7","title":"Write","description":"","project":"2","start":"2024-03-01","due":"2024-03-05",)"
    R"("time":"09:30:00","estimate_minutes":45,"event":false,"completed":true,"completed_on":"2024-03-04",)"
    R"("archived":null,"trashed":null,"deferred":false,"repeat_template":false,"series_id":"3",)"
    R"("series_date":"2024-03-01"})";
const std::string kBareTask =
    R"({"id":"8","title":"Call","description":"d","project":null,"start":null,"due":null,"time":null,)"
    R"("estimate_minutes":null,"event":true,"completed":false,"completed_on":null,"archived":null,)"
    R"("trashed":null,"deferred":true,"repeat_template":true,"series_id":null,"series_date":null})";
const std::string kInterval = R"({"start":"2024-03-05T09:00:00","end":"2024-03-05T09:45:00"})";
const std::string kDay = R"({"date":"2024-03-05","work_start":"09:00:00","work_end":"18:00:00","blocks":[{"task":)" +
                         kTask + R"(,"interval":)" + kInterval + R"(,"fixed":true,"overlaps":false}],)" +
                         R"("markers":[{"task":)" + kBareTask + R"(,"at":"12:00:00.500"}],"free":[)" + kInterval +
                         R"(],"busy_minutes":45,"free_minutes":495,"overload_minutes":18446744073709551615,)" +
                         R"("flexible":["7","8"],"unestimated":[)" + kBareTask + R"(],"unplaced":[],"overdue":[]})";
const std::string kEmptyDay =
    R"({"date":"2024-03-05","work_start":"09:00:00","work_end":"18:00:00","blocks":[],"markers":[],"free":[],)"
    R"("busy_minutes":0,"free_minutes":0,"overload_minutes":0,"flexible":[],"unestimated":[],"unplaced":[],)"
    R"("overdue":[]})";

TEST(CommandJson, GoldenRoundTrips) {
  check_golden<Command>({
      R"({"type":"create","title":"A \"b\"","project":"3","start":"2024-03-01","due":"2024-03-05","estimate_minutes":0})",
      R"({"type":"create","title":"x","project":null,"start":null,"due":null,"estimate_minutes":null})",
      R"({"type":"schedule_start","id":"7","date":"2024-03-05","estimate_minutes":4294967295})",
      R"({"type":"schedule_due","id":"abc","date":"2024-03-05"})",
      R"({"type":"complete","id":"7"})",
  });
  check_golden<Query>({
      R"({"type":"get","id":"7"})",
      R"({"type":"inbox"})",
      R"({"type":"find","text":"w\u0001"})",
      R"({"type":"day","date":"2024-03-05"})",
  });
  check_golden<CommandEffect>({R"("created")", R"("scheduled")", R"("completed")", R"("occurrence_completed")"});
  check_golden<CommandError>({R"("id_exhausted")", R"("invalid_id")", R"("task_not_found")", R"("project_not_found")",
                              R"("empty_title")", R"("invalid_dates")", R"("invalid_estimate")",
                              R"("event_completion")", R"("already_completed")", R"("task_not_editable")"});
  check_golden<CommandResult>({R"({"effect":"occurrence_completed","task":)" + kTask + "}"});
  check_golden<QueryResult>({
      R"({"type":"task","data":)" + kTask + "}",
      R"({"type":"tasks","data":[)" + kTask + "," + kBareTask + "]}",
      R"({"type":"tasks","data":[]})",
      R"({"type":"day","data":)" + kDay + "}",
      R"({"type":"day","data":)" + kEmptyDay + "}",
  });
  check_golden<TaskInfo>({kTask, kBareTask});
  check_golden<DayPlan>({kDay, kEmptyDay});
  check_golden<ScheduleInterval>({kInterval});
}

TEST(CommandJson, CommandAndQueryReading) {
  check_cases<Command>({
      {R"({"id":"7","type":"complete"})", R"({"type":"complete","id":"7"})"},
      {R"({"title":"x","type":"create"})",
       R"({"type":"create","title":"x","project":null,"start":null,"due":null,"estimate_minutes":null})"},
      {R"(["complete","7"])", R"({"type":"complete","id":"7"})"},
      {R"({"id":"7"})", "error: missing field `type` at line 1 column 10"},
      {R"({"type":"complete","type":"complete"})", "error: duplicate field `type` at line 1 column 26"},
      {R"([])", "error: missing field `type` at line 1 column 2"},
      {R"({"type":"Create"})",
       "error: unknown variant `Create`, expected one of `create`, `schedule_start`, `schedule_due`, `complete` "
       "at line 1 column 16"},
      {R"({"type":7})", "error: invalid type: integer `7`, expected variant identifier at line 1 column 10"},
      {R"({"type":"create","title":"x","priority":1})",
       "error: unknown field `priority`, expected one of `title`, `project`, `start`, `due`, `estimate_minutes` "
       "at line 1 column 42"},
      {R"({"type":"complete","id":"1","id":"2"})", "error: duplicate field `id` at line 1 column 37"},
      {R"(["schedule_due","7"])",
       "error: invalid length 1, expected struct variant Command::ScheduleDue with 2 elements at line 1 column 20"},
      {R"(["complete","7","8"])", "error: invalid length 2, expected 1 element in sequence at line 1 column 20"},
      {R"({"type":"complete","id":7})", "error: invalid type: integer `7`, expected a string at line 1 column 26"},
      {R"("complete")",
       "error: invalid type: string \"complete\", expected internally tagged enum Command at line 1 "
       "column 10"},
  });
  check_cases<Query>({
      {R"({"type":"inbox","anything":[1,{"a":null}]})", R"({"type":"inbox"})"},
      {R"(["inbox",1])", "error: invalid length 1, expected 0 elements in sequence at line 1 column 11"},
      {R"({"type":"get","id":"abc"})", R"({"type":"get","id":"abc"})"},
      {R"({"type":"get","id":7})", "error: invalid type: integer `7`, expected a string at line 1 column 21"},
      {R"({"date":"x","type":"day"})", "error: " + from_json<Date>(R"("x")").error().message + " at line 1 column 25"},
  });
}

TEST(CommandJson, ResultReading) {
  check_cases<QueryResult>({
      {R"({"data":[],"type":"tasks"})", R"({"type":"tasks","data":[]})"},
      {R"({"x":1,"data":[],"y":2,"type":{"tasks":null},"z":3})", R"({"type":"tasks","data":[]})"},
      {R"({"data":)" + kEmptyDay + R"(,"type":"day"})", R"({"type":"day","data":)" + kEmptyDay + "}"},
      {R"({"type":"task"})", "error: missing field `data` at line 1 column 15"},
      {R"({})", "error: missing field `type` at line 1 column 2"},
      {R"({"data":[]})", "error: missing field `type` at line 1 column 11"},
      {R"({"type":"tasks","data":[],"data":[]})", "error: duplicate field `data` at line 1 column 33"},
      {R"({"data":[],"data":[]})", "error: duplicate field `data` at line 1 column 18"},
      {R"({"type":"tasks","data":[],"type":"tasks"})", "error: duplicate field `type` at line 1 column 33"},
      {R"(["tasks"])", "error: invalid length 1, expected adjacently tagged enum QueryResult at line 1 column 9"},
      {R"([])", "error: invalid length 0, expected adjacently tagged enum QueryResult at line 1 column 2"},
      {R"({"type":"list","data":[]})",
       "error: unknown variant `list`, expected one of `task`, `tasks`, `day` at line 1 column 14"},
      {R"(null)", "error: invalid type: null, expected adjacently tagged enum QueryResult at line 1 column 4"},
  });
  check_cases<CommandResult>({
      {R"({"task":)" + kTask + R"(,"x":[],"effect":"created"})", R"({"effect":"created","task":)" + kTask + "}"},
      {R"(["created"])", "error: invalid length 1, expected struct CommandResult with 2 elements at line 1 column 11"},
      {R"({"task":)" + kTask + "}", "error: missing field `effect` at line 1 column 320"},
  });
  check_cases<CommandError>({
      {R"({"invalid_id":null})", R"("invalid_id")"},
      {R"("nope")",
       "error: unknown variant `nope`, expected one of `id_exhausted`, `invalid_id`, `task_not_found`, "
       "`project_not_found`, `empty_title`, `invalid_dates`, `invalid_estimate`, `event_completion`, "
       "`already_completed`, `task_not_editable` at line 1 column 6"},
  });
}

// Data held until its tag arrives is refused exactly where the same data read after its
// tag is: a repeated key inside it is not merged away.
TEST(CommandJson, HeldDataRefusesRepeatedKeysAsTheDirectReaderDoes) {
  struct Case {
    std::string tag;
    std::string data;
    std::string message;
  };
  std::string twice_free = kEmptyDay;
  twice_free.replace(twice_free.find(R"("free":[])"), 9, R"("free":[],"free":[])");
  const Case cases[] = {
      {"task", R"({"id":"1",)" + kBareTask.substr(1), "duplicate field `id`"},
      {"tasks", "[" + kTask + R"(,{"title":"x",)" + kBareTask.substr(1) + "]", "duplicate field `title`"},
      {"day", twice_free, "duplicate field `free`"},
  };
  for (const Case& c : cases) {
    auto direct = from_json<QueryResult>(R"({"type":")" + c.tag + R"(","data":)" + c.data + "}");
    auto held = from_json<QueryResult>(R"({"data":)" + c.data + R"(,"type":")" + c.tag + R"("})");
    ASSERT_FALSE(direct.ok()) << c.tag;
    ASSERT_FALSE(held.ok()) << c.tag;
    EXPECT_EQ(direct.error().message, c.message);
    EXPECT_EQ(held.error().message, c.message);
  }
}

TEST(CommandJson, TooLongRecordArraysStraightAndHeld) {
  const std::string values17 =
      R"("8","Call","d",null,null,null,null,null,true,false,null,null,null,true,true,null,null)";
  const std::string task17 = "[" + values17 + "]";
  const std::string task18 = "[" + values17 + ",1]";
  const std::string interval3 = R"(["2024-03-05T09:00:00","2024-03-05T09:45:00",{}])";
  check_cases<QueryResult>({
      {R"({"data":)" + task17 + R"(,"type":"task"})", R"({"type":"task","data":)" + kBareTask + "}"},
      {R"({"type":"task","data":)" + task18 + "}",
       "error: trailing characters at line 1 column " + std::to_string(22 + task18.size() - 1)},
      // Held because the data came first: the extra element is counted.
      {R"({"data":)" + task18 + R"(,"type":"task"})",
       "error: invalid length 18, expected 17 elements in sequence at line 1 column " +
           std::to_string(8 + task18.size() + 14)},
      {R"({"data":[)" + task18 + R"(],"type":"tasks"})",
       "error: invalid length 18, expected 17 elements in sequence at line 1 column " +
           std::to_string(10 + task18.size() + 15)},
  });
  // A nested record inside the held value counts the same way; the error stands where the
  // held value is read, just after the tag.
  const std::string day =
      R"({"data":{"date":"2024-03-05","work_start":"09:00:00","work_end":"18:00:00","blocks":[],"markers":[],)"
      R"("free":[)" +
      interval3 +
      R"(],"busy_minutes":0,"free_minutes":0,"overload_minutes":0,"flexible":[],)"
      R"("unestimated":[],"unplaced":[],"overdue":[]},"type":"day"})";
  EXPECT_EQ(round_trip<QueryResult>(day),
            "error: invalid length 3, expected 2 elements in sequence at line 1 column " + std::to_string(day.size() - 1));
}

TEST(CommandJson, TaskViewAndDayPlanReading) {
  check_cases<TaskInfo>({
      {R"({"id":"1","title":"t","description":"","event":false,"completed":false,"deferred":false,)"
       R"("repeat_template":false,"priority":"High"})",
       R"({"id":"1","title":"t","description":"","project":null,"start":null,"due":null,"time":null,)"
       R"("estimate_minutes":null,"event":false,"completed":false,"completed_on":null,"archived":null,)"
       R"("trashed":null,"deferred":false,"repeat_template":false,"series_id":null,"series_date":null})"},
      {R"({"id":"1","title":"t","event":false,"completed":false,"deferred":false,"repeat_template":false})",
       "error: missing field `description` at line 1 column 95"},
      {R"({"description":"","event":false,"completed":false,"deferred":false,"repeat_template":false})",
       "error: missing field `id` at line 1 column 91"},
      {R"({"id":7})", "error: invalid type: integer `7`, expected a string at line 1 column 8"},
      {R"(["1","t","",null])",
       "error: invalid length 4, expected struct TaskInfo with 17 elements at line 1 column 17"},
  });
  check_cases<DayPlan>({
      {kEmptyDay.substr(0, kEmptyDay.size() - 1) + R"(,"extra":{"a":[1]}})", kEmptyDay},
      {kEmptyDay.substr(0, kEmptyDay.find(R"(,"overdue")")) + "}",
       "error: missing field `overdue` at line 1 column " + std::to_string(kEmptyDay.find(R"(,"overdue")") + 1)},
      {kEmptyDay.substr(0, kEmptyDay.size() - 1) + R"(,"free":[]})",
       "error: duplicate field `free` at line 1 column " + std::to_string(kEmptyDay.size() + 7)},
  });
  check_cases<DayMarker>({
      {"[" + kBareTask + "]", "error: invalid length 1, expected struct DayMarker with 2 elements at line 1 column " +
                                  std::to_string(kBareTask.size() + 2)},
  });
  EXPECT_EQ(round_trip<ScheduleInterval>(R"({"start":"2024-03-05","end":"2024-03-05T09:00:00"})").rfind("error: ", 0),
            0u);
}

TEST(CommandJson, NamesAgreeWithTheCommandInterface) {
  for (CommandError error : kAllCommandErrors) EXPECT_EQ(enum_name(error), command_error_code(error));
  for (CommandEffect effect : kAllCommandEffects) EXPECT_EQ(enum_name(effect), command_effect_name(effect));
}

}  // namespace
}  // namespace planner::json
