/*
 * Turns a parsed command line into one request, first by the top-level command and then by the
 * task subcommand, and dispatches it by its kind. Commands and queries go to the owner together
 * with today's date, and their answers are printed here. Sync commands pass through the mapping
 * unchanged and go to a runner of their own.
 */
#include "cli/runner.h"

#include "cli/output/printers.h"
#include "cli/sync_runner.h"

namespace planner::cli {
namespace {

Command command_for(task::Schedule schedule) {
  // A start date is looked at first, and only this branch carries the estimate. Without a start
  // date the due date must be set, which the parser has to ensure; the check below guards the
  // dereference.
  if (schedule.date) return Command{Command::ScheduleStart{std::move(schedule.id), *schedule.date, schedule.estimate}};
  PLANNER_CHECK(schedule.due.has_value(), "required by the when group");
  return Command{Command::ScheduleDue{std::move(schedule.id), *schedule.due}};
}

CliRequest task_request(TaskCommand command) {
  return std::visit(
      [](auto&& value) -> CliRequest {
        using T = std::decay_t<decltype(value)>;
        // The last branch takes whatever is left as a completion, so a new subcommand that has an
        // id would compile as Complete unless it gets a branch of its own.
        if constexpr (std::is_same_v<T, task::Add>)
          return Command{
              Command::Create{std::move(value.title), std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
        else if constexpr (std::is_same_v<T, task::Find>)
          return Query{Query::Find{std::move(value.text)}};
        else if constexpr (std::is_same_v<T, task::Get>)
          return Query{Query::Get{std::move(value.id)}};
        else if constexpr (std::is_same_v<T, task::Schedule>)
          return command_for(std::move(value));
        else
          return Command{Command::Complete{std::move(value.id)}};
      },
      std::move(command));
}

}  // namespace

CliRequest to_library_request(CliCommand command) {
  return std::visit(
      [](auto&& value) -> CliRequest {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, TaskCommand>)
          return task_request(std::move(value));
        else if constexpr (std::is_same_v<T, SyncCommand>)
          return std::move(value);
        else if constexpr (std::is_same_v<T, InboxCommand>)
          return Query{Query::Inbox{}};
        else
          return Query{Query::Day{value.date}};
      },
      std::move(command));
}

Result<int, LocalError> run_cli_command(Cli cli, const OwnerChannel& owner, Date today) {
  // Only the command is moved out of cli, so cli.json can still be read below.
  CliRequest request = to_library_request(std::move(cli.command));
  if (const Command* command = std::get_if<Command>(&request)) {
    auto result = owner.execute(*command, today);
    PLANNER_TRY(result);
    return print_command_result(cli.json, result->value);
  }
  if (const Query* query = std::get_if<Query>(&request)) {
    auto result = owner.query(*query, today);
    PLANNER_TRY(result);
    return print_query_result(cli.json, result->value);
  }
  return run_sync_command(cli.json, std::get<SyncCommand>(request), owner);
}

}  // namespace planner::cli
