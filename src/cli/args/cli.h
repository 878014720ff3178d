#pragma once
// The parsed command line of quenmark.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "base/date.h"

namespace planner::cli {

// Which side of an archived synchronisation pair.
enum class SideChoice { Local, Server };

namespace task {
struct Add {
  std::string title;  // trimmed, never empty
  bool operator==(const Add&) const = default;
};
struct Find {
  std::string text;  // as given, possibly empty
  bool operator==(const Find&) const = default;
};
struct Get {
  std::string id;  // canonical decimal text
  bool operator==(const Get&) const = default;
};
// Exactly one of date and due is present; estimate only with date.
struct Schedule {
  std::string id;
  std::optional<Date> date;
  std::optional<std::uint32_t> estimate;
  std::optional<Date> due;
  bool operator==(const Schedule&) const = default;
};
struct Complete {
  std::string id;
  bool operator==(const Complete&) const = default;
};
}  // namespace task

using TaskCommand = std::variant<task::Add, task::Find, task::Get, task::Schedule, task::Complete>;

namespace sync {
// The optional arguments of `sync status`.
struct StatusArgs {
  std::optional<std::string> origin;
  std::optional<std::uint64_t> index;
  std::optional<SideChoice> export_side;
  std::optional<std::string> pair_id;
  std::optional<std::string> output;
  bool operator==(const StatusArgs&) const = default;
};
// One archived pair, as the status shows it.
struct Pair {
  std::string origin;
  std::uint64_t index = 0;
  std::string pair_id;
  bool operator==(const Pair&) const = default;
};
struct Status {
  StatusArgs args;
  bool operator==(const Status&) const = default;
};
struct Resolve {
  Pair pair;
  SideChoice side = SideChoice::Local;
  bool operator==(const Resolve&) const = default;
};
}  // namespace sync

using SyncCommand = std::variant<sync::Status, sync::Resolve>;

struct InboxCommand {
  bool operator==(const InboxCommand&) const = default;
};
struct DayCommand {
  Date date;
  bool operator==(const DayCommand&) const = default;
};

using CliCommand = std::variant<TaskCommand, SyncCommand, InboxCommand, DayCommand>;

struct Cli {
  bool json = false;  // --json anywhere before "--"
  CliCommand command;
  bool operator==(const Cli&) const = default;
};

}  // namespace planner::cli
