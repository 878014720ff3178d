/*
 * Classifies requests by whether they change state and gives each kind its printable name.
 */
#include "protocol/request.h"

#include <array>

namespace planner {

bool Request::is_mutating() const {
  switch (kind()) {
    case Kind::SaveSnapshot:
    case Kind::SyncNow:
    case Kind::Resolve:
    case Kind::Execute:
    case Kind::Replace:
      return true;
    // A new kind counts as not mutating until it is listed above.
    default:
      return false;
  }
}

std::string_view request_kind_name(Request::Kind kind) {
  // Indexed by the enumerator's value, so the order must follow Kind: Wait is 2 and picks the
  // third name.
  static constexpr std::array<std::string_view, 13> kNames = {
      "Info",    "Desktop", "Wait",     "SaveSnapshot", "SyncStatus", "Review", "SyncNow",
      "Resolve", "Copy",    "Snapshot", "Query",        "Execute",    "Replace"};
  return kNames[static_cast<std::size_t>(kind)];
}

}  // namespace planner
