#pragma once
// The documents exchanged with the synchronisation server, around a snapshot.

#include <cstdint>
#include <optional>
#include <string>

#include "records/snapshot.h"

namespace planner {

// The server's revision and what it holds; revision 0 without a snapshot is an empty server.
struct RemoteState {
  std::uint64_t revision = 0;
  std::optional<SyncSnapshot> snapshot;

  static constexpr std::size_t kFieldCount = 2;

  bool operator==(const RemoteState&) const = default;
};

// A write to the server: the snapshot to store in place of `base_revision`. The operation
// identifier lets the server recognise a write sent again.
struct SnapshotWrite {
  std::uint64_t base_revision = 0;
  std::string operation_id;
  SyncSnapshot snapshot;

  static constexpr std::size_t kFieldCount = 3;

  bool operator==(const SnapshotWrite&) const = default;
};

// The server's answer to an accepted write: the revision it gave the stored snapshot.
struct WriteAck {
  std::uint64_t revision = 0;

  static constexpr std::size_t kFieldCount = 1;

  bool operator==(const WriteAck&) const = default;
};

}  // namespace planner
