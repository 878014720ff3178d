// plan_probe run as a real process over the owner's messages: requests, replies to every
// request kind, the start-up reply, local errors and the command interface's records. What
// it reads it writes back byte for byte in compact form, through the byte sources.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "codecs/commands/command_json.h"
#include "codecs/json/document.h"
#include "codecs/owner/changes_json.h"
#include "codecs/owner/frames.h"
#include "codecs/owner/local_error_json.h"
#include "codecs/owner/reply_json.h"
#include "codecs/owner/request_json.h"
#include "codecs/plan/plan_json.h"
#include "codecs/sync/sync_status_json.h"
#include "tests/support/run_program.h"

namespace planner {
namespace {

using json::Layout;

std::string probe_path() { return testing::built_program_path("plan_probe"); }

// Uses the same layout as the probe's --compact option, which is what makes a byte-for-byte
// comparison possible.
template <typename T>
std::string compact(const T& value) {
  return json::to_json(value, Layout::compact);
}

Marker sample_marker() {
  Marker marker;
  // The sum passes 255 at i = 6, where the cast wraps it to 0, so the bytes run 250 to 255 and
  // then on from 0.
  for (std::size_t i = 0; i < marker.incarnation.size(); ++i)
    marker.incarnation[i] = static_cast<std::uint8_t>(250 + i);
  // The largest 64-bit value. A double cannot hold it exactly, so a detour through floating point
  // would change the text.
  marker.sequence = 18446744073709551615u;
  return marker;
}

Plan sample_plan() {
  Plan plan;
  // The quotes in the title have to be escaped in the JSON and come back unchanged.
  plan.add_task("Brot \"backen\"", std::nullopt, std::nullopt, false).value();
  return plan;
}

TaskInfo sample_task() {
  TaskInfo task;
  task.id = "12";
  // The newline makes the writer escape a control character.
  task.title = "Zahnarzt\n";
  task.project = "3";
  task.due = Date::ymd(2024, 3, 5);
  task.time = TimeOfDay::hms(9, 30);
  task.estimate_minutes = 45;
  task.event = true;
  return task;
}

DayPlan sample_day() {
  DayPlan day;
  day.date = Date::ymd(2024, 3, 5);
  day.work_start = TimeOfDay::hms(9, 0);
  day.work_end = TimeOfDay::hms(17, 0);
  // From 9:30 to 10:15 is 45 minutes, the same as busy_minutes below and the task's estimate.
  const ScheduleInterval interval{DateTime{day.date, TimeOfDay::hms(9, 30)},
                                  DateTime{day.date, TimeOfDay::hms(10, 15)}};
  day.blocks.push_back(DayBlock{sample_task(), interval, true, false});
  day.markers.push_back(DayMarker{sample_task(), TimeOfDay::hms(12, 0, 0, 500000000)});
  day.free.push_back(interval);
  day.busy_minutes = 45;
  // This is 2^32, one more than 32 bits can hold, so a narrower field on either side would not
  // give the same text back.
  day.overload_minutes = 4294967296;
  day.flexible = {"12"};
  day.overdue.push_back(sample_task());
  return day;
}

SyncStatus sample_status() {
  SyncStatus status;
  status.generation = 4;
  status.origin = "https://sync.example";
  status.issue = Issue::http(401);
  status.pending = true;
  status.copies["https://sync.example"] = {0, 1};
  return status;
}

// Wraps a value as a successful reply under the sample marker. The value's type decides the
// reply's type, so a bare number needs it spelled out: ok_reply<std::uint64_t>(9), because 9 alone
// would be deduced as int.
template <typename T>
std::string ok_reply(const T& value) {
  return *encode_reply(OwnerReply<T>(Versioned<T>{sample_marker(), value}));
}

struct Fixture {
  std::string type;
  std::string text;
};

// Each type is the name handed to the probe's read command, and each text is produced in this
// process by the codecs. A codec fault that writes and reads alike would therefore pass: these
// fixtures prove agreement, not a fixed wire text.
std::vector<Fixture> fixtures() {
  const Command command{Command::ScheduleStart{"12", Date::ymd(2024, 3, 6), 30}};
  const Query query{Query::Find{"Zahn"}};
  const CommandResult result{CommandEffect::Scheduled, sample_task()};
  const QueryResult day{sample_day()};
  const PairChoice choice{"https://sync.example", 1, std::string(64, 'f'), Resolution::Local};
  // A function and not a value, because a PlanSubmission is built around a unique_ptr and cannot
  // be copied. SaveSnapshot and Replace each get a fresh one.
  const auto submission = [] { return PlanSubmission{sample_marker(), std::make_unique<Plan>(sample_plan())}; };
  std::vector<Fixture> all = {
      {"Command", compact(command)},
      {"Query", compact(query)},
      {"CommandResult", compact(result)},
      {"QueryResult", compact(day)},
      {"TaskInfo", compact(sample_task())},
      {"DayPlan", compact(sample_day())},
      {"Marker", compact(sample_marker())},
      {"Changes", compact(Changes{sample_marker(), 7})},
      {"Startup", *encode_startup_reply(StartupReply(Unit{}))},
      {"Startup", *encode_startup_reply(StartupReply(err(LocalError::profile_locked())))},
      {"Request", encode_request(Request{Request::Info{}})},
      {"Request", encode_request(Request{Request::Desktop{}})},
      {"Request", encode_request(Request{Request::Wait{Changes{sample_marker(), 7}}})},
      {"Request", encode_request(Request{Request::SaveSnapshot{submission()}})},
      {"Request", encode_request(Request{Request::SyncStatus{}})},
      {"Request", encode_request(Request{Request::Review{std::pair<std::string, std::uint64_t>{"o", 2}}})},
      {"Request", encode_request(Request{Request::SyncNow{}})},
      {"Request", encode_request(Request{Request::Resolve{choice}})},
      {"Request", encode_request(Request{Request::Copy{choice}})},
      {"Request", encode_request(Request{Request::Snapshot{}})},
      {"Request", encode_request(Request{Request::QueryOn{query, Date::ymd(2024, 3, 5)}})},
      {"Request", encode_request(Request{Request::ExecuteOn{command, Date::ymd(2024, 3, 5)}})},
      {"Request", encode_request(Request{Request::Replace{submission()}})},
      {"Reply:Info", ok_reply<std::uint32_t>(4294967295u)},
      {"Reply:Desktop", ok_reply(sample_plan())},
      {"Reply:Wait", ok_reply<std::uint64_t>(9)},
      {"Reply:SaveSnapshot", ok_reply(sample_plan())},
      {"Reply:SyncStatus", ok_reply(sample_status())},
      {"Reply:Review",
       ok_reply(SyncReview{sample_status(),
                           ReviewedPair{"https://sync.example", 0, std::string(64, 'f'), 3, sample_plan(), Plan{}}})},
      {"Reply:SyncNow", ok_reply(Unit{})},
      {"Reply:Resolve", ok_reply(Unit{})},
      {"Reply:Copy", ok_reply(sample_plan())},
      {"Reply:Snapshot", ok_reply(Plan{})},
      {"Reply:Query", ok_reply(day)},
      {"Reply:Execute", ok_reply(result)},
      {"Reply:Replace", ok_reply(Unit{})},
      {"Reply:Execute", *encode_reply(OwnerReply<CommandResult>(err(LocalError::command(CommandError::EmptyTitle))))},
      {"Reply:Replace", *encode_reply(OwnerReply<Unit>(err(LocalError::conflict(sample_marker()))))},
  };
  // One fixture for each of eight errors. Their texts bring in a non-ASCII letter, quotes and a
  // backslash, so escaping is checked inside error messages too.
  for (const LocalError& error :
       {LocalError::command(CommandError::TaskNotEditable), LocalError::conflict(sample_marker()),
        LocalError::invalid_plan("Plan ungültig: \"x\""), LocalError::profile_locked(), LocalError::storage("s"),
        LocalError::confirmation_pending("c"), LocalError::unavailable("u\\v"), LocalError::unknown_outcome("")})
    all.push_back({"LocalError", compact(error)});
  return all;
}

TEST(OwnerProbeTest, EveryMessageRoundTripsThroughTheSources) {
  // Every fixture from memory and from one of the stream sources in turn.
  const char* const streams[] = {"file", "frame", "http"};
  std::size_t turn = 0;
  for (const Fixture& fixture : fixtures()) {
    ASSERT_FALSE(fixture.text.empty()) << fixture.type;
    // The list is built once per fixture, so turn advances by one for each fixture and not for
    // each run. The first gets memory and file, the second memory and frame, the third memory and
    // http, and the fourth file again. A new fixture in the middle shifts the stream source of
    // those after it.
    for (const char* source : {"memory", streams[turn++ % 3]}) {
      const auto run =
          testing::run_program(probe_path(), {"read", fixture.type, "--compact", "--source", source}, fixture.text);
      // The probe prints a refusal on standard output, so run.out in the message shows why a run
      // failed.
      EXPECT_EQ(run.status, 0) << fixture.type << " " << source << ": " << run.out;
      EXPECT_EQ(run.out, fixture.text) << fixture.type << " " << source;
    }
  }
}

TEST(OwnerProbeTest, RefusalsAreReportedWithTheirPosition) {
  const struct {
    const char* type;
    const char* input;
    const char* output;
  } cases[] = {
      {"Reply:Info", R"({"Ok":{"marker":[[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],1],"value":1},"Err":"ProfileLocked"})",
       "expected value at line 1 column 65\n"},
      {"Reply:SyncNow", "{\"Ok\":{\"marker\":[[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],1]}\n}",
       "missing field `value` at line 1 column 54\n"},
      {"Request", R"("Wait")", "invalid type: unit variant, expected newtype variant at line 1 column 6\n"},
      {"Startup", R"({"Ok":0})", "invalid type: integer `0`, expected unit at line 1 column 8\n"},
  };
  for (const auto& c : cases) {
    // No --source is given, so these cases run through the probe's default source. A refused
    // document gives status 1, with the error and a newline on standard output.
    const auto run = testing::run_program(probe_path(), {"read", c.type, "--compact"}, c.input);
    EXPECT_EQ(run.status, 1) << c.type;
    EXPECT_EQ(run.out, c.output) << c.type << " " << c.input;
  }
}

}  // namespace
}  // namespace planner
