#pragma once
// Helpers shared by the synchronisation codec tests.

#include <string>
#include <string_view>

#include "codecs/json/document.h"
#include "codecs/sync/snapshot_json.h"

namespace planner::sync_json_testing {

// The message of the error that reading `text` as a T gives; empty when it reads.
template <typename T>
std::string read_error(std::string_view text) {
  auto value = json::from_json<T>(text);
  return value.ok() ? std::string() : value.error().message;
}

// A complete default snapshot in compact JSON, for records that need one.
inline std::string blank_snapshot_text() { return json::to_json(SyncSnapshot{}, json::Layout::compact); }

}  // namespace planner::sync_json_testing
