#pragma once
// The command tree of quenmark: one entry per top-level subcommand, each built and read by
// its own file.

#include <span>
#include <string>

#include "base/result.h"
#include "cli/args/cli.h"
#include "cli/args/command_spec.h"
#include "cli/args/parse_error.h"

namespace planner::cli {

// Reads a matched subcommand; on a missing value, the message that names it.
template <typename T>
using SubcommandReader = Result<T, std::string> (*)(Matches& matches);

struct SubcommandEntry {
  CommandSpec (*build)();
  SubcommandReader<CliCommand> read;
};

// Each defined in its own file.
CommandSpec build_task_command();
Result<CliCommand, std::string> read_task_command(Matches& matches);
CommandSpec build_sync_command();
Result<CliCommand, std::string> read_sync_command(Matches& matches);
CommandSpec build_inbox_command();
Result<CliCommand, std::string> read_inbox_command(Matches& matches);
CommandSpec build_day_command();
Result<CliCommand, std::string> read_day_command(Matches& matches);

// The top-level subcommands, in the order help lists them.
std::span<const SubcommandEntry> subcommand_table();

// The whole tree, rooted at "quenmark".
CommandSpec build_cli_command();

// Parses the process's command line (argv[0] is the program path; its file name is shown
// in usage lines) into a Cli, or gives the parser's error.
Result<Cli, ParseError> cli_from_matches(std::span<const std::string> argv);

// Shared by the readers: the message for a value the matcher should have stored.
std::string missing_argument_message(std::string_view id);
inline constexpr std::string_view kMissingSubcommand = "a subcommand is required but one was not provided";
std::string unrecognized_subcommand_message(std::string_view name);

// A value the grammar requires, moved out of the matches.
template <typename T>
Result<T, std::string> take_required(Matches& matches, std::string_view id) {
  if (auto value = matches.take<T>(id)) return std::move(*value);
  return err(missing_argument_message(id));
}

}  // namespace planner::cli
