#pragma once
// The declarative description of a command: its arguments, groups and subcommands.
// The matcher (parser.h) interprets it; each subcommand file builds its own part.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/date.h"
#include "base/result.h"
#include "cli/args/cli.h"

namespace planner::cli {

// A value as the matcher stores it, already in its parsed type.
using ArgValue = std::variant<std::string, Date, std::uint32_t, std::uint64_t, SideChoice>;

// Why a value parser refused a value.
struct ValueRefusal {
  std::string message;                            // after "invalid value '…' for '…': "; empty for a choice list
  std::vector<std::string_view> possible_values;  // non-empty: an invalid choice
};

using ValueParser = Result<ArgValue, ValueRefusal> (*)(std::string_view raw);

struct ArgSpec {
  std::string_view id = {};
  std::string_view long_name = {};   // empty for a positional
  std::string_view value_name = {};  // empty for a flag without value
  std::string_view help = {};
  bool required = false;
  ValueParser parser = nullptr;  // null: the text as given
  std::vector<std::string_view> requires_ids = {};
  std::vector<std::string_view> conflicts_with = {};

  bool is_positional() const { return long_name.empty(); }
};

// Members of which one must (required) and at most one may (exclusive) be given.
struct ArgGroup {
  std::string_view id = {};
  std::vector<std::string_view> members = {};
  bool required = false;
  bool exclusive = false;
};

struct CommandSpec {
  std::string_view name = {};
  std::string_view about = {};
  std::string_view long_about = {};  // empty: the same as about
  std::string_view after_help = {};
  std::vector<ArgSpec> args = {};
  std::vector<ArgGroup> groups = {};
  std::vector<CommandSpec> subcommands = {};
  bool subcommand_required = false;

  const ArgSpec* find_arg(std::string_view id) const;
  const CommandSpec* find_subcommand(std::string_view name) const;
};

// What the matcher found for one command level.
struct Matches {
  std::map<std::string_view, ArgValue> values;
  std::string_view subcommand_name;  // empty when none
  std::unique_ptr<Matches> subcommand;

  bool has(std::string_view id) const { return values.count(id) != 0; }
  // Moves out a value of the expected type; absent when not given.
  template <typename T>
  std::optional<T> take(std::string_view id) {
    auto it = values.find(id);
    if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    T value = std::move(std::get<T>(it->second));
    values.erase(it);
    return value;
  }
};

// The global flag that every command accepts.
inline constexpr std::string_view kJsonFlag = "json";

}  // namespace planner::cli
