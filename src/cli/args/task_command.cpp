// `quenmark task` and its subcommands add, find, get, schedule and complete.

#include <array>

#include "cli/args/subcommands.h"
#include "cli/args/value_parsers.h"

namespace planner::cli {
namespace {

// Keeps a subcommand's spec builder and its reader in one row, so the tree and the dispatch are
// both driven by the same table and cannot list different subcommands.
struct TaskEntry {
  CommandSpec (*build)();
  SubcommandReader<TaskCommand> read;
};

// The positional ID shared by get, schedule and complete. task_id_value checks the number but
// yields its text, which is why the readers take "id" as a std::string. Passing {} leaves the help
// text empty.
ArgSpec id_arg(std::string_view help) {
  return ArgSpec{.id = "id", .value_name = "ID", .help = help, .required = true, .parser = task_id_value};
}

// title_value trims the title before it is stored, so `task add "  Buy milk "` reaches read_add as
// "Buy milk", and a title of nothing but white space is refused while parsing.
CommandSpec build_add() {
  return CommandSpec{.name = "add",
                     .about = "Create an inbox task and return its ID",
                     .args = {ArgSpec{.id = "title",
                                      .value_name = "TITLE",
                                      .help = "Task title. Quote titles containing spaces",
                                      .required = true,
                                      .parser = title_value}}};
}
Result<TaskCommand, std::string> read_add(Matches& matches) {
  auto title = take_required<std::string>(matches, "title");
  PLANNER_TRY(title);
  return TaskCommand(task::Add{std::move(title).value()});
}

// Unlike a title, the search text has no parser, so it is neither trimmed nor refused here for
// being blank.
CommandSpec build_find() {
  return CommandSpec{.name = "find",
                     .about = "Find tasks matching the search text",
                     .args = {ArgSpec{.id = "text", .value_name = "TEXT", .required = true}}};
}
Result<TaskCommand, std::string> read_find(Matches& matches) {
  auto text = take_required<std::string>(matches, "text");
  PLANNER_TRY(text);
  return TaskCommand(task::Find{std::move(text).value()});
}

CommandSpec build_get() {
  return CommandSpec{.name = "get", .about = "Show the task with this positive decimal ID", .args = {id_arg({})}};
}
Result<TaskCommand, std::string> read_get(Matches& matches) {
  auto id = take_required<std::string>(matches, "id");
  PLANNER_TRY(id);
  return TaskCommand(task::Get{std::move(id).value()});
}

// The group asks for exactly one of --date and --due. An estimate needs --date and conflicts with
// --due, so `schedule 5 --date 2024-05-01 --estimate 30` is accepted, while `schedule 5 --due
// 2024-05-01 --estimate 30` is not.
CommandSpec build_schedule() {
  return CommandSpec{
      .name = "schedule",
      .about = "Set the start date (optionally with an estimate) or the deadline",
      .args = {id_arg("Positive decimal task ID"),
               ArgSpec{.id = "date",
                       .long_name = "date",
                       .value_name = "DATE",
                       .help = "Start date in YYYY-MM-DD format. Moving an existing start shifts an existing deadline "
                               "by the same number of days",
                       .parser = date_value},
               ArgSpec{.id = "estimate",
                       .long_name = "estimate",
                       .value_name = "ESTIMATE",
                       .help = "Estimated duration in whole minutes (at least 1). Omit to keep the current estimate",
                       .parser = estimate_value,
                       .requires_ids = {"date"},
                       .conflicts_with = {"due"}},
               ArgSpec{.id = "due",
                       .long_name = "due",
                       .value_name = "DUE",
                       .help = "Deadline in YYYY-MM-DD format",
                       .parser = date_value}},
      .groups = {ArgGroup{.id = "when", .members = {"date", "due"}, .required = true, .exclusive = true}}};
}
// Only the ID is demanded here. The date, estimate and deadline go on as optionals, and the rule
// that exactly one of the two dates is present rests on the "when" group, not on this function.
Result<TaskCommand, std::string> read_schedule(Matches& matches) {
  auto id = take_required<std::string>(matches, "id");
  PLANNER_TRY(id);
  // The types must be those the parsers store: date_value a Date for both dates, estimate_value a
  // std::uint32_t.
  return TaskCommand(task::Schedule{std::move(id).value(), matches.take<Date>("date"),
                                    matches.take<std::uint32_t>("estimate"), matches.take<Date>("due")});
}

CommandSpec build_complete() {
  return CommandSpec{
      .name = "complete", .about = "Complete the task with this positive decimal ID", .args = {id_arg({})}};
}
Result<TaskCommand, std::string> read_complete(Matches& matches) {
  auto id = take_required<std::string>(matches, "id");
  PLANNER_TRY(id);
  return TaskCommand(task::Complete{std::move(id).value()});
}

// The row order becomes the order of the subcommands in the tree. A new subcommand needs just a
// row here, as its name is read from its spec.
constexpr std::array kTaskSubcommands = {
    TaskEntry{build_add, read_add},           TaskEntry{build_find, read_find},         TaskEntry{build_get, read_get},
    TaskEntry{build_schedule, read_schedule}, TaskEntry{build_complete, read_complete},
};

}  // namespace

CommandSpec build_task_command() {
  CommandSpec task{
      .name = "task", .about = "Create, find, read, schedule or complete a task", .subcommand_required = true};
  for (const TaskEntry& entry : kTaskSubcommands) task.subcommands.push_back(entry.build());
  return task;
}

Result<CliCommand, std::string> read_task_command(Matches& matches) {
  // Must precede the loop, which dereferences the subcommand once a name matches.
  if (matches.subcommand == nullptr) return err(std::string(kMissingSubcommand));
  for (const TaskEntry& entry : kTaskSubcommands) {
    // The name lives only in the built spec, so specs are built again until one matches. For "get"
    // the add and find specs are built and passed over, and the third row is read.
    if (entry.build().name != matches.subcommand_name) continue;
    auto command = entry.read(*matches.subcommand);
    PLANNER_TRY(command);
    return CliCommand(std::move(command).value());
  }
  // No row carries the matched name. The table also builds the tree, so a name the matcher took
  // from that tree finds its row before this point.
  return err(unrecognized_subcommand_message(matches.subcommand_name));
}

}  // namespace planner::cli
