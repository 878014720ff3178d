#pragma once
// Help and usage texts of a command.

#include <string>
#include <string_view>
#include <vector>

#include "cli/args/command_spec.h"

namespace planner::cli {

// The names from the program name to a command, e.g. {"quenmark", "task", "add"}.
using CommandPath = std::vector<std::string_view>;

std::string join_path(const CommandPath& path);
// "--date <DATE>", "--json" or "<ID>".
std::string display_form(const ArgSpec& arg);
// "<--date <DATE>|--due <DUE>>".
std::string display_group(const CommandSpec& command, const ArgGroup& group);
// "Usage: quenmark task schedule [OPTIONS] <--date <DATE>|--due <DUE>> <ID>" (no line end).
std::string usage_line(const CommandSpec& command, const CommandPath& path);
// The full help of a command, ending in a line end. `long_form` picks the long about (--help).
std::string help_text(const CommandSpec& command, const CommandPath& path, bool long_form);

}  // namespace planner::cli
