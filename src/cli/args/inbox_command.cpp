// `quenmark inbox`.

#include "cli/args/subcommands.h"

namespace planner::cli {

CommandSpec build_inbox_command() { return CommandSpec{.name = "inbox", .about = "List tasks in the inbox"}; }

// The spec has no arguments, so there is nothing to read and nothing can fail.
Result<CliCommand, std::string> read_inbox_command(Matches&) { return CliCommand(InboxCommand{}); }

}  // namespace planner::cli
