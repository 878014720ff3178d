/*
 * Checks the JSON and text forms of tasks, command results, query results and day plans, and the
 * diagnostics for errors. The tests build a record with the helpers below, pass it to a form and
 * compare exact characters, so a changed key order, label or line end fails here. bare_task() and
 * empty_day() leave the other fields at their defaults, while full_task() and sample_day() add
 * values with edge cases. One test goes through write_stdout_result to see how exhausted memory is
 * reported.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <string>

#include "cli/output/diagnostics.h"
#include "cli/output/json_forms.h"
#include "cli/output/printers.h"
#include "cli/output/stdout_result.h"
#include "cli/output/text_forms.h"

namespace planner::cli {
namespace {

template <typename F>
std::string compact(F&& write) {
  std::string out;
  json::Writer w(out, json::Layout::compact);
  write(w);
  return out;
}

std::string json_of(const TaskInfo& task) {
  return compact([&](json::Writer& w) { write_task_info(w, task); });
}

TaskInfo bare_task(std::string id, std::string title) {
  TaskInfo task;
  task.id = std::move(id);
  task.title = std::move(title);
  return task;
}

// Archived and trashed stay unset, so even this task shows two null dates; completed and deferred
// are both set, which lets the text test see which one names the status.
TaskInfo full_task() {
  TaskInfo task = bare_task("12", "Buy milk");
  task.description = "two\nlines";
  task.project = "3";
  task.start = Date::ymd(2024, 5, 6);
  task.due = Date::ymd(2024, 5, 8);
  task.time = TimeOfDay::hms(9, 30, 0, 500'000'000);
  task.estimate_minutes = 45;
  task.event = true;
  task.completed = true;
  task.completed_on = Date::ymd(2024, 5, 7);
  task.deferred = true;
  task.repeat_template = true;
  // This is 2^64 - 1, the largest 64-bit unsigned value. Printed as a string it survives readers
  // that hold JSON numbers as doubles, which would round it.
  task.series_id = "18446744073709551615";
  task.series_date = Date::ymd(2024, 5, 6);
  return task;
}

DayPlan empty_day(Date date) {
  DayPlan plan;
  plan.date = date;
  plan.work_start = TimeOfDay::hms(9, 0);
  plan.work_end = TimeOfDay::hms(17, 0);
  return plan;
}

DateTime at(Date date, std::uint32_t hour, std::uint32_t minute) {
  return DateTime{date, TimeOfDay::hms(hour, minute)};
}

TEST(TaskInfoJson, AllSeventeenKeysInFieldOrder) {
  // Unset values still print their key: null for the optional ones, false for the flags and an
  // empty string for the description.
  EXPECT_EQ(json_of(bare_task("1", "x")),
            "{\"id\":\"1\",\"title\":\"x\",\"description\":\"\",\"project\":null,\"start\":null,\"due\":null,"
            "\"time\":null,\"estimate_minutes\":null,\"event\":false,\"completed\":false,\"completed_on\":null,"
            "\"archived\":null,\"trashed\":null,\"deferred\":false,\"repeat_template\":false,\"series_id\":null,"
            "\"series_date\":null}");
  EXPECT_EQ(json_of(full_task()),
            "{\"id\":\"12\",\"title\":\"Buy milk\",\"description\":\"two\\nlines\",\"project\":\"3\","
            "\"start\":\"2024-05-06\",\"due\":\"2024-05-08\",\"time\":\"09:30:00.500\",\"estimate_minutes\":45,"
            "\"event\":true,\"completed\":true,\"completed_on\":\"2024-05-07\",\"archived\":null,\"trashed\":null,"
            "\"deferred\":true,\"repeat_template\":true,\"series_id\":\"18446744073709551615\","
            "\"series_date\":\"2024-05-06\"}");
}

TEST(TaskInfoJson, TextsAreEscapedExactly) {
  const std::string json = json_of(bare_task("1", "q\"b\\t\tn\nc\x01 /\x7f Молоко"));
  EXPECT_NE(json.find("\"title\":\"q\\\"b\\\\t\\tn\\nc\\u0001 /\x7f Молоко\""), std::string::npos) << json;
}

TEST(TaskInfoJson, TimesShowTheShortestExactFraction) {
  const auto time_json = [](TimeOfDay time) {
    TaskInfo task = bare_task("1", "x");
    task.time = time;
    const std::string json = json_of(task);
    // Skips the 7 characters of "time": and reads up to the next comma. That works because a time
    // holds no comma and another key follows it.
    const auto from = json.find("\"time\":") + 7;
    return json.substr(from, json.find(',', from) - from);
  };
  // Fractions print in groups of three digits, as few as hold the value: none for 0, six for
  // 120'000 ns (.000120) and nine for 7 ns.
  EXPECT_EQ(time_json(TimeOfDay::hms(17, 0, 0)), "\"17:00:00\"");
  EXPECT_EQ(time_json(TimeOfDay::hms(17, 0, 0, 120'000)), "\"17:00:00.000120\"");
  EXPECT_EQ(time_json(TimeOfDay::hms(17, 0, 0, 7)), "\"17:00:00.000000007\"");
}

TEST(CommandResultJson, EffectThenTask) {
  const CommandResult result{CommandEffect::OccurrenceCompleted, bare_task("4", "y")};
  const std::string json = compact([&](json::Writer& w) { write_command_result(w, result); });
  EXPECT_TRUE(json.starts_with("{\"effect\":\"occurrence_completed\",\"task\":{\"id\":\"4\",\"title\":\"y\","));
  EXPECT_TRUE(json.ends_with("\"series_date\":null}}"));
}

TEST(QueryResultJson, PayloadOnly) {
  EXPECT_EQ(compact([](json::Writer& w) { write_query_result(w, QueryResult{std::vector<TaskInfo>{}}); }), "[]");
  const std::string one = compact([](json::Writer& w) { write_query_result(w, QueryResult{bare_task("5", "z")}); });
  EXPECT_TRUE(one.starts_with("{\"id\":\"5\""));
  EXPECT_EQ(compact([](json::Writer& w) { write_query_result(w, QueryResult{empty_day(Date::ymd(2024, 5, 6))}); }),
            "{\"date\":\"2024-05-06\",\"work_start\":\"09:00:00\",\"work_end\":\"17:00:00\",\"blocks\":[],"
            "\"markers\":[],\"free\":[],\"busy_minutes\":0,\"free_minutes\":0,\"overload_minutes\":0,\"flexible\":[],"
            "\"unestimated\":[],\"unplaced\":[],\"overdue\":[]}");
}

// The totals are set by hand to agree with the intervals: 15 minutes of standup plus 120 of night
// work give 135 busy, and 09:15 to 17:00 gives 465 free. The overload is 2^64 - 1, which must
// print with all its digits.
DayPlan sample_day() {
  const Date day = Date::ymd(2024, 5, 6);
  DayPlan plan = empty_day(day);
  plan.blocks.push_back(DayBlock{bare_task("7", "Standup"), {at(day, 9, 0), at(day, 9, 15)}, true, true});
  // Ending on the following day makes the text form print the end's date as well as its time.
  plan.blocks.push_back(
      DayBlock{bare_task("8", "Night job"), {at(day, 23, 0), at(Date::ymd(2024, 5, 7), 1, 0)}, false, false});
  plan.markers.push_back(DayMarker{bare_task("9", "Call"), TimeOfDay::hms(11, 30)});
  plan.free.push_back(ScheduleInterval{at(day, 9, 15), at(day, 17, 0)});
  plan.busy_minutes = 135;
  plan.free_minutes = 465;
  plan.overload_minutes = 18446744073709551615u;
  plan.flexible = {"8"};
  plan.overdue.push_back(bare_task("2", "Taxes"));
  return plan;
}

TEST(DayPlanJson, NestedRecordsAndDateTimes) {
  const std::string json = compact([](json::Writer& w) { write_day_plan(w, sample_day()); });
  EXPECT_NE(json.find("\"interval\":{\"start\":\"2024-05-06T23:00:00\",\"end\":\"2024-05-07T01:00:00\"},"
                      "\"fixed\":false,\"overlaps\":false}"),
            std::string::npos);
  EXPECT_NE(json.find("\"markers\":[{\"task\":{\"id\":\"9\""), std::string::npos);
  EXPECT_NE(json.find("\"at\":\"11:30:00\"}]"), std::string::npos);
  EXPECT_NE(json.find("\"overload_minutes\":18446744073709551615,\"flexible\":[\"8\"]"), std::string::npos);
}

TEST(DayPlanText, SectionsInOrder) {
  // Markers follow the blocks instead of being merged by time: the 11:30 call comes after the
  // 23:00 job. An empty section keeps its heading and shows (none).
  EXPECT_EQ(day_plan_text(sample_day()),
            "2024-05-06  09:00\u201317:00  (135 min busy, 465 min free, 18446744073709551615 min overload)\n"
            "Schedule:\n"
            "09:00\u201309:15  #7 Standup (fixed, overlap)\n"
            "23:00\u20132024-05-07 01:00  #8 Night job (flexible)\n"
            "11:30  #9 Call\n"
            "Free intervals:\n"
            "09:15\u201317:00\n"
            "Without estimates:\n(none)\n"
            "Unplaced:\n(none)\n"
            "Overdue:\n#2 Taxes\n");
  DayPlan markers_only = sample_day();
  markers_only.blocks.clear();
  markers_only.free.clear();
  const std::string text = day_plan_text(markers_only);
  EXPECT_NE(text.find("Schedule:\n11:30  #9 Call\nFree intervals:\n(none)\n"), std::string::npos) << text;
  // The blocks are already gone, so this leaves the schedule empty; until now the marker alone
  // kept (none) away.
  markers_only.markers.clear();
  EXPECT_NE(day_plan_text(markers_only).find("Schedule:\n(none)\nFree intervals:\n"), std::string::npos);
}

TEST(TaskText, StatusWordsInPrecedence) {
  // Each step sets one more field and leaves the earlier ones set, so every new word must outrank
  // those before it: trashed, then archived, completed, deferred and open.
  TaskInfo task = bare_task("1", "x");
  EXPECT_STREQ(task_status_word(task), "open");
  task.deferred = true;
  EXPECT_STREQ(task_status_word(task), "deferred");
  task.completed = true;
  EXPECT_STREQ(task_status_word(task), "completed");
  task.archived = Date::ymd(2024, 1, 1);
  EXPECT_STREQ(task_status_word(task), "archived");
  task.trashed = Date::ymd(2024, 1, 2);
  EXPECT_STREQ(task_status_word(task), "trashed");
}

TEST(TaskText, BlockShowsOnlyPresentFields) {
  std::string bare;
  append_task_text(bare, bare_task("1", "x"));
  EXPECT_EQ(bare, "#1 x\nStatus: open\n");
  // The task is both completed and deferred, and completed wins. Its project, event flag and
  // series values have no line in this form.
  EXPECT_EQ(command_result_text(CommandResult{CommandEffect::Scheduled, full_task()}),
            "Scheduled: #12 Buy milk\nStatus: completed\ntwo\nlines\nStart: 2024-05-06\nTime: 09:30:00.500\n"
            "Due: 2024-05-08\nEstimate: 45 min\n");
  EXPECT_EQ(query_result_text(QueryResult{std::vector<TaskInfo>{}}), "(none)\n");
  EXPECT_EQ(query_result_text(QueryResult{std::vector<TaskInfo>{bare_task("3", "a"), bare_task("1", "b")}}),
            "#3 a\n#1 b\n");
  for (CommandEffect effect : kAllCommandEffects) EXPECT_NE(std::string(effect_label(effect)), "");
  EXPECT_STREQ(effect_label(CommandEffect::OccurrenceCompleted), "Occurrence completed");
}

TEST(Diagnostics, KeysSortedAndTextIsTheMessage) {
  // The fields arrive unsorted, yet JSON puts code before message; the text form prints the
  // message alone, wherever it stands in the list.
  EXPECT_EQ(diagnostic_text(true, {{"message", "task not found"}, {"code", "task_not_found"}}),
            "{\"code\":\"task_not_found\",\"message\":\"task not found\"}\n");
  EXPECT_EQ(diagnostic_text(false, {{"code", "task_not_found"}, {"message", "task not found"}}), "task not found\n");
  EXPECT_EQ(diagnostic_text(true, {{"task_id", "12"}, {"message", "m"}, {"code", "committed_output_error"}}),
            "{\"code\":\"committed_output_error\",\"message\":\"m\",\"task_id\":\"12\"}\n");
  EXPECT_EQ(committed_output_message("12", "Broken pipe"),
            "Change to task #12 was saved, but writing its result failed: Broken pipe. Read it with quenmark task "
            "get 12.");
}

// Memory that runs out while a result is written or its text made is a failed write with
// the system's text, in either form; nothing is written after it.
TEST(Diagnostics, MemoryRunningOutWhileWritingIsAFailedWrite) {
  EXPECT_EQ(kOutOfMemoryText, os_error_text(ENOMEM));
  for (const bool json : {true, false}) {
    // Both callbacks throw, and the json flag decides which of them runs, so each pass covers one
    // form. The text callback needs its return type spelled out because its body has no return
    // statement to deduce it from.
    auto written = write_stdout_result(
        json, [](json::Writer&) { throw std::bad_alloc(); },
        [](FdOutput&) -> Status<std::string> { throw std::bad_alloc(); });
    ASSERT_FALSE(written.ok()) << json;
    EXPECT_EQ(written.error(), "Cannot allocate memory (os error 12)") << json;
  }
}

TEST(Diagnostics, HelpTextAndObject) {
  // Blank lines, spaces and the ideographic space U+3000 after the text are dropped, and one line
  // end closes it.
  EXPECT_EQ(help_output_text(false, "Usage: x\n\n \u3000\n"), "Usage: x\n");
  EXPECT_EQ(help_output_text(true, "Usage: x\n"), "{\"help\":\"Usage: x\\n\"}\n");
}

TEST(Diagnostics, LocalErrorCodesAndMessages) {
  struct Case {
    LocalError error;
    std::string code;
    std::string message;
  };
  // Storage, invalid plan and unavailable errors show their detail as given, while an unconfirmed
  // or unknown outcome puts a fixed sentence before it.
  const std::vector<Case> cases = {
      {LocalError::command(CommandError::TaskNotFound), "task_not_found", "task not found"},
      {LocalError::conflict(Marker{}), "conflict", "workspace changed since it was read"},
      {LocalError::invalid_plan("bad plan"), "invalid_plan", "bad plan"},
      {LocalError::profile_locked(), "profile_locked", "workspace is locked by another process"},
      {LocalError::storage("disk"), "storage", "disk"},
      {LocalError::confirmation_pending("fsync"), "confirmation_pending", "workspace durability is unconfirmed: fsync"},
      {LocalError::unavailable("no owner"), "unavailable", "no owner"},
      {LocalError::unknown_outcome("reset"), "unknown_outcome",
       "unknown outcome, read the workspace before retrying: reset"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(local_error_code(c.error), c.code);
    EXPECT_EQ(c.error.display(), c.message);
  }
  // A command error must carry its own code through unchanged, so this compares both functions for
  // each listed error.
  for (CommandError error : kAllCommandErrors)
    EXPECT_STREQ(local_error_code(LocalError::command(error)), command_error_code(error));
}

}  // namespace
}  // namespace planner::cli
