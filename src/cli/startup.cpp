#include "cli/startup.h"

#include <new>
#include <string_view>
#include <vector>

#include "cli/args/subcommands.h"
#include "cli/launcher.h"
#include "cli/output/diagnostics.h"
#include "cli/output/printers.h"
#include "cli/runner.h"
#include "client/owner_client.h"
#include "client/owner_program.h"
#include "platform/fd_stream.h"
#include "platform/io_error.h"
#include "platform/unix_socket.h"

namespace planner::cli {

namespace {

template <typename Arg>
bool json_flag_among(std::span<const Arg> argv) {
  for (std::size_t i = 1; i < argv.size(); ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--") return false;
    if (arg == "--json") return true;
  }
  return false;
}

// The diagnostic of memory that ran out, written without asking for more.
int report_out_of_memory(bool json) {
  posix::FdSink sink(posix::kStandardError);
  if (json) (void)sink.write(R"({"code":"unavailable","message":")");
  (void)sink.write(kOutOfMemoryText);
  (void)sink.write(json ? "\"}\n" : "\n");
  return 1;
}

}  // namespace

bool wants_json_diagnostics(std::span<const std::string> argv) { return json_flag_among(argv); }
bool wants_json_diagnostics(std::span<char* const> argv) { return json_flag_among(argv); }

int cli_process_main(std::span<char* const> argv) {
  try {
    const std::vector<std::string> args(argv.begin(), argv.end());
    return cli_main(args);
  } catch (const std::bad_alloc&) {
    return report_out_of_memory(wants_json_diagnostics(argv));
  }
}

int cli_main(std::span<const std::string> argv) {
  // 1. Owner mode comes first, so an owner start is never forwarded to another version.
  auto owner = become_owner_if_requested(argv);
  if (!owner.ok()) {
    write_stderr(owner.error() + "\n");
    return 1;
  }

  // 2. The launcher marker hands every other command line to the installed version.
  if (auto status = run_installed_version(current_executable(), argv)) return *status;

  // 3. No arguments: the desktop program beside this one.
  if (argv.size() <= 1) return run_sibling_desktop();

  // From here on a closed or broken standard output is a write error, not a signal, so
  // that a saved change is still reported.
  posix::ignore_sigpipe();

  // 4. Parse; a failure never contacts or starts an owner.
  auto cli = cli_from_matches(argv);
  if (!cli.ok()) {
    const bool json = wants_json_diagnostics(argv);
    const ParseError& error = cli.error();
    if (error.is_help_request()) return print_help_output(json, error.text);
    print_diagnostic(json, "invalid_invocation", trim_end_unicode(error.text));
    return 2;
  }

  // 5. The owner client, whose Info request reaches or starts the owner; 6. one request.
  auto client = OwnerClient::open();
  if (!client.ok()) return print_local_error(cli->json, client.error());
  const bool json = cli->json;
  auto status = run_cli_command(std::move(cli).value(), *client, local_today());
  if (!status.ok()) return print_local_error(json, status.error());
  return *status;
}

}  // namespace planner::cli
