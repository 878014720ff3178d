/*
 * Parses the arguments and turns the outcome into output and an exit status: 2 for a refused
 * command line, 1 after a successful parse, and the printing result for help.
 */
#include "bin/cli/startup.h"

#include "bin/cli/args/subcommands.h"
#include "bin/cli/output/diagnostics.h"

namespace planner::cli {

bool wants_json_diagnostics(std::span<const std::string> argv) {
  for (std::size_t i = 1; i < argv.size(); ++i) {
    if (argv[i] == "--") return false;
    if (argv[i] == "--json") return true;
  }
  return false;
}

int cli_main(std::span<const std::string> argv) {
  auto cli = cli_from_matches(argv);
  if (!cli.ok()) {
    // A failed parse yields no Cli to ask, so argv is scanned again.
    const bool json = wants_json_diagnostics(argv);
    const ParseError& error = cli.error();
    if (error.is_help_request()) return print_help_output(json, error.text);
    print_diagnostic(json, "invalid_invocation", trim_end_unicode(error.text));
    return 2;
  }
  print_diagnostic(cli->json, "unavailable", "the local owner is not available yet");
  return 1;
}

}  // namespace planner::cli
