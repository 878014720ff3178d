#pragma once
// Turns a parsed command line into one library request, sends it to the owner and prints
// the answer.

#include <variant>

#include "cli/args/cli.h"
#include "client/owner_channel.h"
#include "commands/command.h"
#include "commands/query.h"
#include "platform/local_time.h"

namespace planner::cli {

using CliRequest = std::variant<SyncCommand, Command, Query>;

// task add/schedule/complete become Commands, task get/find, inbox and day Queries.
CliRequest to_library_request(CliCommand command);

// The exit status of the printed answer, or the owner's error for the caller to print.
Result<int, LocalError> run_cli_command(Cli cli, const OwnerChannel& owner, Date today);

}  // namespace planner::cli
