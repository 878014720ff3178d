#pragma once
// The synchronisation record of one server origin, and the journal of all of them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "records/snapshot.h"
#include "records/wire_documents.h"

namespace planner {

// An automatic change of the shared plan: the snapshots before and after it.
struct Housekeeping {
  SyncSnapshot before;
  SyncSnapshot after;

  static constexpr std::size_t kFieldCount = 2;

  bool operator==(const Housekeeping&) const = default;
};

// The last write whose content the server refused, with the status of its answer.
struct RejectedWrite {
  SyncSnapshot snapshot;
  std::uint16_t status = 0;

  static constexpr std::size_t kFieldCount = 2;

  bool operator==(const RejectedWrite&) const = default;
};

// One archived conflict pair: the local side and the server's side (which may hold no
// snapshot). Its position in `Entry::copies` is part of its identity.
struct ConflictCopy {
  SyncSnapshot local;
  RemoteState remote;

  static constexpr std::size_t kFieldCount = 2;

  bool operator==(const ConflictCopy&) const = default;
};

// Where the local plan stands against one server origin.
struct Entry {
  std::optional<RemoteState> base;
  std::optional<SnapshotWrite> pending;
  std::optional<RejectedWrite> rejected;
  std::optional<Housekeeping> housekeeping;
  bool pending_housekeeping = false;
  // Index into `copies` of the pair that waits for the user's choice.
  std::optional<std::size_t> active_conflict;
  // Only ever appended to, in archiving order.
  std::vector<ConflictCopy> copies;

  static constexpr std::size_t kFieldCount = 7;

  // All seven fields, nested snapshots included.
  bool operator==(const Entry&) const = default;
};

// The content of sync.json: origin to its record, in byte order of the origin text.
using SyncJournal = std::map<std::string, Entry>;

}  // namespace planner
