/*
 * Turns argv into a typed Cli by way of one table that pairs each top-level command's builder with
 * its reader. The builders make the spec tree, match_command_line checks the arguments against it,
 * and the reader of the chosen entry converts its matches. Failures at any of these steps come
 * back as a ParseError.
 */
#include "cli/args/subcommands.h"

#include <array>

#include "cli/args/parser.h"

namespace planner::cli {
namespace {

// The order here is the order of root.subcommands, and cli_from_matches relies on equal indexes in
// both to pick the reader.
constexpr std::array kSubcommands = {
    SubcommandEntry{build_task_command, read_task_command},
    SubcommandEntry{build_sync_command, read_sync_command},
    SubcommandEntry{build_inbox_command, read_inbox_command},
    SubcommandEntry{build_day_command, read_day_command},
};

constexpr std::string_view kAfterHelp =
    "Scripts: check the exit status before parsing stdout. After a failed mutation, read the --json diagnostic on "
    "stderr. committed_output_error means the change was saved: discard stdout and inspect the task_id or sync "
    "receipt on stderr, without repeating the command. For unknown_outcome, read the workspace before deciding "
    "whether to retry. A rejected command leaves the task unchanged.";

// '/opt/bin/quenmark' gives 'quenmark'; a path ending in a slash gives an empty view, which the
// caller replaces.
std::string_view file_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::span<const SubcommandEntry> subcommand_table() { return kSubcommands; }

std::string missing_argument_message(std::string_view id) {
  return "the following required argument was not provided: " + std::string(id);
}

std::string unrecognized_subcommand_message(std::string_view name) {
  return "the subcommand '" + std::string(name) + "' wasn't recognized";
}

CommandSpec build_cli_command() {
  CommandSpec root;
  root.name = "quenmark";
  root.about = "Manage tasks in your local Quenmark workspace";
  root.after_help = kAfterHelp;
  root.subcommand_required = true;
  for (const SubcommandEntry& entry : kSubcommands) root.subcommands.push_back(entry.build());
  return root;
}

Result<Cli, ParseError> cli_from_matches(std::span<const std::string> argv) {
  const CommandSpec root = build_cli_command();
  // A program path without a file name (an empty argv[0]) is shown under the program's own name.
  const std::string_view named = argv.empty() ? std::string_view() : file_name(argv.front());
  const std::string_view program = named.empty() ? std::string_view(root.name) : named;
  // An empty argv is passed on as it is, because subspan(1) on an empty span is undefined
  // behavior.
  auto matched = match_command_line(root, program, argv.empty() ? argv : argv.subspan(1));
  PLANNER_TRY(matched);
  MatchedLine& line = matched.value();
  Matches& top = line.root;
  if (top.subcommand == nullptr) return err(missing_match_error(root, program, std::string(kMissingSubcommand)));
  for (std::size_t i = 0; i < kSubcommands.size(); ++i) {
    if (root.subcommands[i].name != top.subcommand_name) continue;
    auto command = kSubcommands[i].read(*top.subcommand);
    // A reader reports only a message, so it is wrapped here into a ParseError.
    if (!command.ok()) return err(missing_match_error(root, program, std::move(command).error()));
    return Cli{line.json, std::move(command).value()};
  }
  return err(missing_match_error(root, program, unrecognized_subcommand_message(top.subcommand_name)));
}

}  // namespace planner::cli
