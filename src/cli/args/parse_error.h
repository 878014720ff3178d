#pragma once
// A failure of matching the command line, rendered as plain text.

#include <string>

namespace planner::cli {

enum class ParseErrorKind {
  value_validation,
  invalid_value,
  invalid_utf8,
  unknown_argument,
  unknown_subcommand,
  unexpected_value,
  missing_value,
  missing_required,
  conflict,
  repeated_option,
  missing_subcommand,
  help_on_bare_command,
  help_request,
};

struct ParseError {
  ParseErrorKind kind;
  // The whole rendering: "error: …" with usage and the try-help sentence, or a help text.
  std::string text;

  // An explicit -h or --help: printed as help, never as a diagnostic.
  bool is_help_request() const { return kind == ParseErrorKind::help_request; }
};

}  // namespace planner::cli
