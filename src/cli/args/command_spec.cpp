/*
 * Finds arguments and subcommands by exact name, returning a pointer into the spec's own vectors,
 * or null without a match.
 */
#include "cli/args/command_spec.h"

namespace planner::cli {

const ArgSpec* CommandSpec::find_arg(std::string_view id) const {
  for (const ArgSpec& arg : args)
    if (arg.id == id) return &arg;
  return nullptr;
}

const CommandSpec* CommandSpec::find_subcommand(std::string_view wanted) const {
  for (const CommandSpec& sub : subcommands)
    if (sub.name == wanted) return &sub;
  return nullptr;
}

}  // namespace planner::cli
