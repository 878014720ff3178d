#pragma once
// The synchronisation status and conflict review that clients ask the owner for.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/plan.h"
#include "records/issue.h"

namespace planner {

struct SyncStatus {
  std::uint64_t generation = 0;
  // Absent when synchronisation is off or its configuration was refused.
  std::optional<std::string> origin;
  std::optional<Issue> issue;
  // The server revision of the configured origin's base state.
  std::optional<std::uint64_t> revision;
  bool pending = false;
  // The HTTP status with which the server refused the last write.
  std::optional<std::uint16_t> rejected;
  // Index of the active pair among the origin's archived pairs.
  std::optional<std::uint64_t> conflict;
  std::optional<std::string> active_pair_id;
  // Per origin with archived pairs: the server revision of each pair, in archive order.
  std::map<std::string, std::vector<std::uint64_t>> copies;
  // Per origin with archived pairs: each pair's identity, in the same order.
  std::map<std::string, std::vector<std::string>> copy_ids;

  static constexpr std::size_t kFieldCount = 10;

  bool operator==(const SyncStatus&) const = default;
};

// One archived pair as a client reviews it, both sides as whole plans.
struct ReviewedPair {
  std::string origin;
  std::uint64_t index = 0;
  std::string pair_id;
  std::uint64_t remote_revision = 0;
  Plan local;
  // The default plan when the server side had no snapshot.
  Plan server;

  static constexpr std::size_t kFieldCount = 6;

  bool operator==(const ReviewedPair&) const = default;
};

// The status fields and, beside them in one JSON object, the reviewed pair.
struct SyncReview {
  SyncStatus status;
  std::optional<ReviewedPair> pair;

  bool operator==(const SyncReview&) const = default;
};

}  // namespace planner
