#pragma once
// One exchange with the synchronisation server as the engine asks for it and as it ends.

#include <cstdint>
#include <variant>

#include "records/issue.h"
#include "records/snapshot.h"
#include "records/wire_documents.h"

namespace planner {

// A GET of the server's state. The snapshot is the local one the read was based on; it is
// not sent and comes back in the result, so the answer can be checked against the plan.
struct ReadRequest {
  SyncSnapshot local;

  bool operator==(const ReadRequest&) const = default;
};

// A PUT of the pending write.
struct WriteRequest {
  SnapshotWrite write;

  bool operator==(const WriteRequest&) const = default;
};

using ExchangeRequest = std::variant<ReadRequest, WriteRequest>;

// A read answered 200: the request's snapshot and the server's state.
struct Fetched {
  SyncSnapshot local;
  RemoteState remote;

  bool operator==(const Fetched&) const = default;
};

// A write answered 200 with the stored snapshot's revision.
struct Written {
  std::uint64_t revision = 0;

  bool operator==(const Written&) const = default;
};

// A write answered 409: the server is no longer at the write's base revision.
struct WriteConflict {
  bool operator==(const WriteConflict&) const = default;
};

// A write whose content the server refused with 400, 413 or 422.
struct WriteRejected {
  std::uint16_t status = 0;

  bool operator==(const WriteRejected&) const = default;
};

// Every other outcome.
struct ExchangeFailed {
  Issue issue;

  bool operator==(const ExchangeFailed&) const = default;
};

using ExchangeResult = std::variant<Fetched, Written, WriteConflict, WriteRejected, ExchangeFailed>;

}  // namespace planner
