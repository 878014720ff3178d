#pragma once
// The entry point of quenmark: owner mode, the launcher, the desktop starter, the tool.

#include <span>
#include <string>

namespace planner::cli {

// Runs the program for the process's command line (argv[0] is the program path) and gives
// its exit status.
int cli_main(std::span<const std::string> argv);

// cli_main for the command line as the process got it. Memory that runs out where nothing
// else reports it ends the program with a diagnostic and status 1, never an abort.
int cli_process_main(std::span<char* const> argv);

// Whether "--json" stands among the arguments before the first "--" (byte-exact), for
// diagnostics of a command line that could not be parsed.
bool wants_json_diagnostics(std::span<const std::string> argv);
bool wants_json_diagnostics(std::span<char* const> argv);

}  // namespace planner::cli
