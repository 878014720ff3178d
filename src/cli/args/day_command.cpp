// `quenmark day DATE`.

#include "cli/args/subcommands.h"
#include "cli/args/value_parsers.h"

namespace planner::cli {

// The id must equal the one read_day_command takes, and the parser must store a Date, the type
// asked for there.
CommandSpec build_day_command() {
  return CommandSpec{.name = "day",
                     .about = "Show the daily plan, free intervals and tasks needing attention",
                     .args = {ArgSpec{.id = "date",
                                      .value_name = "DATE",
                                      .help = "Calendar date in YYYY-MM-DD format",
                                      .required = true,
                                      .parser = date_value}}};
}

Result<CliCommand, std::string> read_day_command(Matches& matches) {
  // Matching already refuses a line without DATE, because the spec marks it required.
  auto date = take_required<Date>(matches, "date");
  PLANNER_TRY(date);
  return CliCommand(DayCommand{std::move(date).value()});
}

}  // namespace planner::cli
