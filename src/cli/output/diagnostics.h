#pragma once
// Diagnostics on standard error and help on standard output, as text or JSON.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace planner::cli {

// A member value of an object the program assembles itself: a string or a whole number.
using DiagnosticValue = std::variant<std::string, std::uint64_t>;
// A diagnostic object's (or receipt's) members; rendered with the keys in ascending byte order.
using DiagnosticFields = std::vector<std::pair<std::string, DiagnosticValue>>;

// The members as one compact JSON object with sorted keys, without a line end.
std::string sorted_object_json(DiagnosticFields fields);

// The text a diagnostic writes: the compact object with sorted keys, or the message alone,
// followed by a line end. `fields` must hold "message".
std::string diagnostic_text(bool json, DiagnosticFields fields);
// The help as printed: {"help": text} exactly, or the text with trailing white space removed.
std::string help_output_text(bool json, std::string_view help);

// Writes a diagnostic's text to standard error; a failed write is ignored, as nowhere is left
// to report it.
void write_stderr(std::string_view text);
// Writes {"code", "message"} (or the message) to standard error; a failed write is ignored.
void print_diagnostic(bool json, std::string_view code, std::string_view message);
// An `output_error` diagnostic with the I/O error's text.
void print_output_error(bool json, std::string_view io_error);
// Prints the help on standard output; 0, or 1 after an `output_error`.
int print_help_output(bool json, std::string_view help);

// Text without trailing Unicode white space.
std::string trim_end_unicode(std::string_view text);

}  // namespace planner::cli
