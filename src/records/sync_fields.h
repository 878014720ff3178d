#pragma once
// The synchronisation state that workspace.json keeps after the plan's own keys.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "records/entry.h"
#include "records/snapshot.h"

namespace planner {

// An incoming synchronisation transaction: stored together with the server's plan and
// removed once sync.json holds `after`.
struct Incoming {
  std::string origin;
  // The origin's record before the transaction; absent when the journal had none.
  std::optional<Entry> before;
  Entry after;
  // Whether sync.json held any record when the transaction began.
  bool had_journal = false;

  static constexpr std::size_t kFieldCount = 4;

  bool operator==(const Incoming&) const = default;
};

// Housekeeping still to be applied to the journal after a local save, by origin. A present,
// empty map differs from no cleanup at all.
struct ManualCleanup {
  std::map<std::string, Housekeeping> by_origin;

  bool operator==(const ManualCleanup&) const = default;
};

struct SyncFields {
  // The profile was created by this system, so no origin needs a first-contact check.
  bool atomic_sync_since_creation = false;
  std::set<std::string> verified_sync_origins;
  // The shared snapshot from before the clock's first automatic change.
  std::optional<SyncSnapshot> legacy_before_clock;
  std::optional<Incoming> incoming_sync;
  std::optional<ManualCleanup> manual_cleanup;

  static constexpr std::size_t kFieldCount = 5;

  bool operator==(const SyncFields&) const = default;
};

// The light reading of workspace.json: only whether each recovery record holds a value.
struct RecoveryFields {
  bool incoming_sync = false;
  bool manual_cleanup = false;

  static constexpr std::size_t kFieldCount = 2;

  bool operator==(const RecoveryFields&) const = default;
};

}  // namespace planner
