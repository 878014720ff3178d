#pragma once
// Matches a command line against a command tree.

#include <span>
#include <string>

#include "base/result.h"
#include "cli/args/command_spec.h"
#include "cli/args/parse_error.h"

namespace planner::cli {

struct MatchedLine {
  bool json = false;
  Matches root;
};

// `args` excludes the program path; `program_name` is shown in usage and help.
// Errors at a position (unknown or repeated arguments, refused or missing values, help flags)
// are reported for the leftmost one; then, innermost command first, missing subcommands,
// conflicts and, last, missing requirements.
Result<MatchedLine, ParseError> match_command_line(const CommandSpec& root, std::string_view program_name,
                                                   std::span<const std::string> args);

// An error for a value that reading the matches expected but did not find.
ParseError missing_match_error(const CommandSpec& root, std::string_view program_name, std::string message);

}  // namespace planner::cli
