// `quenmark sync` with its subcommands status and resolve. Answering them lives with the
// synchronisation runner; this file only reads the command line.

#include "cli/args/subcommands.h"
#include "cli/args/value_parsers.h"

namespace planner::cli {
namespace {

// The ids double as the keys that read_sync_command takes the values by. origin and index require
// each other, and export, pair_id and output hang together in the same way, so three shapes get
// through: no options, --origin with --index, or all five. None is marked required, because a bare
// `sync status` shows the active pair.
CommandSpec build_status() {
  return CommandSpec{
      .name = "status",
      .about = "Show sync state and both sides of the active or specified archived pair",
      .long_about =
          "Show sync state and both sides of the active or specified archived pair.\n\nUse the displayed "
          "origin, zero-based index and pair ID to export a copy or resolve a conflict. Archived pairs "
          "remain available after resolution.",
      .args = {
          ArgSpec{.id = "origin",
                  .long_name = "origin",
                  .value_name = "ORIGIN",
                  .help = "Inspect an archive under this exact origin, as printed by sync status",
                  .requires_ids = {"index"}},
          ArgSpec{.id = "index",
                  .long_name = "index",
                  .value_name = "INDEX",
                  .help = "Zero-based archive index for --origin",
                  .parser = index_value,
                  .requires_ids = {"origin"}},
          ArgSpec{.id = "export",
                  .long_name = "export",
                  .value_name = "EXPORT",
                  .help = "Export this side of the specified archived pair",
                  .parser = side_value,
                  .requires_ids = {"origin", "index", "pair_id", "output"}},
          ArgSpec{.id = "pair_id",
                  .long_name = "pair-id",
                  .value_name = "PAIR_ID",
                  .help = "Pair ID from the reviewed versions. Required for --export",
                  .requires_ids = {"export"}},
          ArgSpec{.id = "output",
                  .long_name = "output",
                  .value_name = "FILE",
                  .help = "New UTF-8 plan file path for --export. Relative paths use the CLI working directory",
                  .requires_ids = {"export"}},
      }};
}

// All four values are required, so read_resolve can treat an absent one as an error. side has no
// long_name and is therefore positional: `sync resolve --origin O --index 0 --pair-id P server`.
CommandSpec build_resolve() {
  return CommandSpec{
      .name = "resolve",
      .about = "Apply a choice to the active pair identified by the origin, index and pair ID you reviewed",
      .long_about =
          "Apply a choice to the active pair identified by the origin, index and pair ID you reviewed.\n\n"
          "Intervening local edits are archived too. A new server revision can produce a new conflict "
          "after a local choice. Read sync status to check delivery.",
      .args = {
          ArgSpec{.id = "origin",
                  .long_name = "origin",
                  .value_name = "ORIGIN",
                  .help = "Exact origin of the reviewed pair",
                  .required = true},
          ArgSpec{.id = "index",
                  .long_name = "index",
                  .value_name = "INDEX",
                  .help = "Zero-based index of the reviewed pair",
                  .required = true,
                  .parser = index_value},
          ArgSpec{.id = "pair_id",
                  .long_name = "pair-id",
                  .value_name = "PAIR_ID",
                  .help = "Opaque pair ID from the status that showed both sides",
                  .required = true},
          ArgSpec{.id = "side",
                  .value_name = "SIDE",
                  .help = "Local queues the current local version. Server applies the shared fields of the "
                          "archived server version",
                  .required = true,
                  .parser = side_value},
      }};
}

// Takes the values in turn and stops at the first one missing, with the message that names it. The
// types asked for must match what the spec's parsers store: index_value stores a std::uint64_t and
// side_value a SideChoice, while origin and pair_id have no parser and are read as strings.
Result<SyncCommand, std::string> read_resolve(Matches& matches) {
  auto origin = take_required<std::string>(matches, "origin");
  PLANNER_TRY(origin);
  auto index = take_required<std::uint64_t>(matches, "index");
  PLANNER_TRY(index);
  auto pair_id = take_required<std::string>(matches, "pair_id");
  PLANNER_TRY(pair_id);
  auto side = take_required<SideChoice>(matches, "side");
  PLANNER_TRY(side);
  return SyncCommand(sync::Resolve{sync::Pair{std::move(origin).value(), *index, std::move(pair_id).value()}, *side});
}

}  // namespace

// The names given by build_status and build_resolve must stay equal to the literals compared in
// read_sync_command, since nothing else ties a spec to its reader here.
CommandSpec build_sync_command() {
  return CommandSpec{.name = "sync",
                     .about = "Inspect synchronization and resolve archived conflicts",
                     .subcommands = {build_status(), build_resolve()},
                     .subcommand_required = true};
}

Result<CliCommand, std::string> read_sync_command(Matches& matches) {
  // subcommand_required asks the matcher to refuse a bare `sync`. This check still has to come
  // before the dereference below, and it turns a null subcommand into a message.
  if (matches.subcommand == nullptr) return err(std::string(kMissingSubcommand));
  Matches& sub = *matches.subcommand;
  // Absent options are passed on as empty optionals, so this branch has no error of its own. Which
  // combinations make sense was settled by the requires_ids lists in build_status and is not
  // checked again.
  if (matches.subcommand_name == "status")
    return CliCommand(SyncCommand(sync::Status{sync::StatusArgs{
        sub.take<std::string>("origin"), sub.take<std::uint64_t>("index"), sub.take<SideChoice>("export"),
        sub.take<std::string>("pair_id"), sub.take<std::string>("output")}}));
  // read_resolve gives a SyncCommand, which is wrapped in a CliCommand here. Its error is already
  // a string and passes through unchanged.
  if (matches.subcommand_name == "resolve") {
    auto resolve = read_resolve(sub);
    PLANNER_TRY(resolve);
    return CliCommand(std::move(resolve).value());
  }
  // Reached when the tree offers a subcommand that has no branch above, so adding one to
  // build_sync_command without a reader gives an error and not a wrong command.
  return err(unrecognized_subcommand_message(matches.subcommand_name));
}

}  // namespace planner::cli
