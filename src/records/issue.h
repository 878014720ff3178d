#pragma once
// A synchronisation problem as the engine reports it.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "records/variant_names.h"

namespace planner {

enum class IssueKind : std::uint8_t {
  Config,
  Credentials,
  Certificates,
  Network,
  Http,
  Protocol,
  LocalSnapshot,
  Storage,
  Random,
};

inline constexpr std::array<std::string_view, 9> kIssueKindNames = {
    "Config", "Credentials", "Certificates", "Network", "Http", "Protocol", "LocalSnapshot", "Storage", "Random"};

// A problem kind; only `Http` carries a value, the status of the server's answer. Build
// through the factories so that `http_status` stays 0 for the other kinds and equality holds.
struct Issue {
  IssueKind kind = IssueKind::Config;
  std::uint16_t http_status = 0;

  static Issue of(IssueKind kind) { return Issue{kind, 0}; }
  static Issue http(std::uint16_t status) { return Issue{IssueKind::Http, status}; }

  bool operator==(const Issue&) const = default;
};

inline std::string_view issue_kind_name(IssueKind kind) { return kIssueKindNames[static_cast<std::size_t>(kind)]; }

// Exact, case-sensitive match of a kind name; absent for any other text.
inline std::optional<IssueKind> issue_kind_from_name(std::string_view name) {
  return enum_from_name<IssueKind>(kIssueKindNames, name);
}

}  // namespace planner
