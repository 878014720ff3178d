/*
 * Tests the mapping from command lines to requests, the dispatch to an owner, the printers on an
 * output that cannot be written, and the local date. A fake owner records the commands, queries
 * and dates it receives and answers with a result or error set beforehand. Tests that print do so
 * inside with_streams, which sends standard output to the given path and hands back the callback's
 * status with the error text.
 */
#include "cli/runner.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "cli/output/printers.h"
#include "client/testing/fake_owner.h"
#include "tests/support/capture_streams.h"
#include "tests/support/run_program.h"

namespace planner::cli {
namespace {

using planner::testing::FakeOwner;
using testing::TemporaryDirectory;
using testing::with_streams;

// Fields other than the id and title keep their defaults, so tests name just what they compare.
TaskInfo task_view(std::string id, std::string title = {}) {
  TaskInfo task;
  task.id = std::move(id);
  task.title = std::move(title);
  return task;
}

// The fake owner answers every command with this result.
FakeOwner fake_owner() {
  FakeOwner owner;
  owner.command_result = CommandResult{CommandEffect::Created, task_view("12", "Buy milk")};
  return owner;
}

TEST(LibraryRequest, EachCommandLineMapsToItsRequest) {
  const Date june = Date::ymd(2025, 6, 1);
  struct Case {
    CliCommand command;
    CliRequest request;
  };
  // The spaces in " x " show that the search text is passed on untrimmed. The three schedule rows
  // cover a start date without an estimate, a start date with one, and a due date alone.
  const std::vector<Case> cases = {
      {TaskCommand(task::Add{"Buy milk"}),
       Command{Command::Create{"Buy milk", std::nullopt, std::nullopt, std::nullopt, std::nullopt}}},
      {TaskCommand(task::Find{" x "}), Query{Query::Find{" x "}}},
      {TaskCommand(task::Get{"9"}), Query{Query::Get{"9"}}},
      {TaskCommand(task::Schedule{"9", june, std::nullopt, std::nullopt}),
       Command{Command::ScheduleStart{"9", june, std::nullopt}}},
      {TaskCommand(task::Schedule{"9", june, 45, std::nullopt}), Command{Command::ScheduleStart{"9", june, 45}}},
      {TaskCommand(task::Schedule{"9", std::nullopt, std::nullopt, june}), Command{Command::ScheduleDue{"9", june}}},
      {TaskCommand(task::Complete{"9"}), Command{Command::Complete{"9"}}},
      {InboxCommand{}, Query{Query::Inbox{}}},
      {DayCommand{june}, Query{Query::Day{june}}},
      {SyncCommand(sync::Status{}), SyncCommand(sync::Status{})},
  };
  for (const Case& c : cases) EXPECT_EQ(to_library_request(c.command), c.request);
}

TEST(Runner, QueriesAndCommandsTakeTheirOwnRequestsWithTheDate) {
  TemporaryDirectory scratch;
  FakeOwner owner = fake_owner();
  const Date today = Date::ymd(2025, 6, 2);
  const std::string out = (scratch.path() / "out").string();
  auto [status, errors] = with_streams(out, scratch, [&] {
    auto a = run_cli_command(Cli{true, InboxCommand{}}, owner, today);
    auto b = run_cli_command(Cli{true, TaskCommand(task::Add{"Buy milk"})}, owner, today);
    // Adding the statuses lets one number stand for both calls: 0 + 0 is 0, one failed print gives
    // 1, and an owner error gives -1.
    return a.ok() && b.ok() ? *a + *b : -1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(errors, "");
  EXPECT_EQ(owner.queries, std::vector<Query>{Query{Query::Inbox{}}});
  ASSERT_EQ(owner.commands.size(), 1u);
  // One entry for the query and one for the command: both must carry the date that was passed in,
  // not one read from the clock.
  EXPECT_EQ(owner.dates, (std::vector<Date>{today, today}));
  const std::string printed = testing::read_file(out);
  // The query ran first, so its empty list comes before the command's answer. Only the start of
  // the task object is compared, which leaves its further fields open.
  EXPECT_TRUE(printed.starts_with("[]\n{\"effect\":\"created\",\"task\":{\"id\":\"12\",\"title\":\"Buy milk\","))
      << printed;
}

TEST(Runner, OwnerErrorsComeBackUnprinted) {
  TemporaryDirectory scratch;
  FakeOwner owner;
  owner.error = LocalError::command(CommandError::TaskNotFound);
  const std::string out = (scratch.path() / "out").string();
  auto [status, errors] = with_streams(out, scratch, [&] {
    auto result = run_cli_command(Cli{false, TaskCommand(task::Get{"999"})}, owner, Date::ymd(2025, 1, 1));
    // The command line asked for text, yet the expected error is JSON, because the form is chosen
    // by this call and not by run_cli_command. A second copy in the errors would mean that the
    // runner had printed it too.
    return result.ok() ? -1 : print_local_error(true, result.error());
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(testing::read_file(out), "");
  EXPECT_EQ(errors, "{\"code\":\"task_not_found\",\"message\":\"task not found\"}\n");
}

TEST(Printers, UnwritableResultOfASavedChangeNamesTheTask) {
  TemporaryDirectory scratch;
  const CommandResult result{CommandEffect::Created, task_view("12", "x")};
  // Writes to /dev/full fail with "No space left on device". By then the change is saved, so the
  // message has to say so and name the task, or a user might add it again.
  auto [text_status, text] = with_streams("/dev/full", scratch, [&] { return print_command_result(false, result); });
  EXPECT_EQ(text_status, 1);
  EXPECT_EQ(text,
            "Change to task #12 was saved, but writing its result failed: No space left on device. Read it with "
            "quenmark task get 12.\n");
  auto [json_status, json] = with_streams("/dev/full", scratch, [&] { return print_command_result(true, result); });
  EXPECT_EQ(json_status, 1);
  EXPECT_EQ(json,
            "{\"code\":\"committed_output_error\",\"message\":\"Change to task #12 was saved, but writing its result "
            "failed: No space left on device. Read it with quenmark task get 12.\",\"task_id\":\"12\"}\n");
  // A query changes nothing, so its failure is a plain output_error without a task id.
  auto [query_status, query] =
      with_streams("/dev/full", scratch, [&] { return print_query_result(true, QueryResult{task_view("1")}); });
  EXPECT_EQ(query_status, 1);
  EXPECT_EQ(query, "{\"code\":\"output_error\",\"message\":\"No space left on device\"}\n");
}

TEST(LocalToday, FollowsTheTimeZone) {
  const char* saved = std::getenv("TZ");
  // Copied before the first setenv, which may invalidate the string that getenv returned.
  const std::string previous = saved != nullptr ? saved : "";
  ::setenv("TZ", "Pacific/Kiritimati", 1);  // UTC+14
  ::tzset();
  const Date east = local_today();
  ::setenv("TZ", "Pacific/Pago_Pago", 1);  // UTC-11
  ::tzset();
  // At 12:00 UTC on 2 June it is 02:00 on 3 June in the east and 01:00 on 2 June in the west, one
  // day apart. At 10:30 UTC it is 00:30 on 3 June and 23:30 on 1 June, two days apart.
  const Date west = local_today();
  // The zone is restored before the expectation, so later tests in this process see the old one
  // whatever the outcome. A variable that was unset is removed again, not left empty.
  if (saved != nullptr)
    ::setenv("TZ", previous.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
  // 25 hours apart: the east is one calendar day ahead, or two during the hour in which
  // it has passed midnight twice over (10:00 to 10:59 UTC).
  EXPECT_TRUE(east == west.plus_days(1) || east == west.plus_days(2)) << west.to_string() << " " << east.to_string();
}

}  // namespace
}  // namespace planner::cli
