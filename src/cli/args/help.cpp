/*
 * Renders command specs as text, from a single argument up to the usage line and the full help
 * page. The larger texts are built from the smaller ones, so an argument looks the same in help
 * and usage. Nothing is kept between calls: each result depends only on the spec, the path and the
 * form asked for.
 */
#include "cli/args/help.h"

#include <algorithm>
#include <utility>

namespace planner::cli {
namespace {

constexpr std::string_view kJsonHelp = "Output JSON, including diagnostics and help";

// Rows of a two-column table, the first column padded to a common width.
void append_table(std::string& out, const std::vector<std::pair<std::string, std::string>>& rows) {
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.first.size());
  for (const auto& [left, right] : rows) {
    out += "  ";
    out += left;
    if (!right.empty()) {
      // Two spaces follow the widest cell: with a width of 10, a cell of 6 gets 10 - 6 + 2 = 6
      // spaces. Widths are counted in bytes. A row without right-hand text gets no padding.
      out.append(width - left.size() + 2, ' ');
      out += right;
    }
    out += '\n';
  }
}

bool in_group(const CommandSpec& command, std::string_view id) {
  for (const ArgGroup& group : command.groups)
    for (std::string_view member : group.members)
      if (member == id) return true;
  return false;
}

}  // namespace

std::string join_path(const CommandPath& path) {
  std::string out;
  for (std::string_view name : path) {
    if (!out.empty()) out += ' ';
    out += name;
  }
  return out;
}

std::string display_form(const ArgSpec& arg) {
  if (arg.is_positional()) return std::string("<").append(arg.value_name).append(">");
  std::string out = "--" + std::string(arg.long_name);
  if (!arg.value_name.empty()) out += " <" + std::string(arg.value_name) + ">";
  return out;
}

std::string display_group(const CommandSpec& command, const ArgGroup& group) {
  std::string out = "<";
  for (std::size_t i = 0; i < group.members.size(); ++i) {
    if (i > 0) out += '|';
    if (const ArgSpec* arg = command.find_arg(group.members[i])) out += display_form(*arg);
  }
  return out + ">";
}

std::string usage_line(const CommandSpec& command, const CommandPath& path) {
  std::string out = "Usage: " + join_path(path) + " [OPTIONS]";
  // A command with subcommands stops here, so its own arguments do not appear in the usage line.
  if (!command.subcommands.empty()) return out + " <COMMAND>";
  // Group members are skipped because a required group prints them itself below.
  for (const ArgSpec& arg : command.args)
    if (!arg.is_positional() && arg.required && !in_group(command, arg.id)) out.append(" ").append(display_form(arg));
  for (const ArgGroup& group : command.groups)
    if (group.required) out.append(" ").append(display_group(command, group));
  for (const ArgSpec& arg : command.args) {
    if (!arg.is_positional()) continue;
    if (arg.required) {
      out.append(" ").append(display_form(arg));
    } else {
      out.append(" [").append(arg.value_name).append("]");
    }
  }
  return out;
}

std::string help_text(const CommandSpec& command, const CommandPath& path, bool long_form) {
  const bool has_long = !command.long_about.empty();
  // The long form falls back to the short about when the spec has no long one.
  std::string out(long_form && has_long ? command.long_about : command.about);
  out += "\n\n" + usage_line(command, path) + "\n";

  if (!command.subcommands.empty()) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const CommandSpec& sub : command.subcommands) rows.emplace_back(sub.name, sub.about);
    out += "\nCommands:\n";
    append_table(out, rows);
  }

  std::vector<std::pair<std::string, std::string>> positionals;
  std::vector<std::pair<std::string, std::string>> options;
  for (const ArgSpec& arg : command.args) {
    if (arg.is_positional())
      positionals.emplace_back(display_form(arg), arg.help);
    else
      options.emplace_back("    " + display_form(arg), arg.help);
  }
  // The matcher handles --json and help without spec entries, so every page adds them here. The
  // four spaces stand in for "-h, " and keep the long names in one column.
  options.emplace_back("    --json", kJsonHelp);
  options.emplace_back("-h, --help", "Print help");
  if (!positionals.empty()) {
    out += "\nArguments:\n";
    append_table(out, positionals);
  }
  out += "\nOptions:\n";
  append_table(out, options);

  if (!command.after_help.empty()) out.append("\n").append(command.after_help).append("\n");
  return out;
}

}  // namespace planner::cli
