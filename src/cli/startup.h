#pragma once
// The entry point of quenmark: owner mode, the launcher, the desktop starter, the tool.

#include <span>
#include <string>

namespace planner::cli {

// Runs the program for the process's command line (argv[0] is the program path) and gives
// its exit status.
int cli_main(std::span<const std::string> argv);

// Whether "--json" stands among the arguments before the first "--" (byte-exact), for
// diagnostics of a command line that could not be parsed.
bool wants_json_diagnostics(std::span<const std::string> argv);

}  // namespace planner::cli
