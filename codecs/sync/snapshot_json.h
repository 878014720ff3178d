#pragma once
// The synchronisation wire documents in JSON: the snapshot, the server's state, a write and
// its acknowledgement. Every key is always written, in declaration order; readers accept the
// keys in any order or the array of the values, and refuse keys these documents do not
// define (the plan records inside a snapshot skip theirs). The same writers serve sync.json
// (pretty), the request body (pretty) and pair identities (compact).

#include "codecs/json/values.h"
#include "sync/records/snapshot.h"
#include "sync/records/wire_documents.h"

namespace planner::json {

// All thirteen keys required.
template <>
struct Codec<SyncSnapshot> {
  static void write(Writer& w, const SyncSnapshot& value);
  static ReadStatus read(Reader& r, SyncSnapshot& out);
};

// `revision` required; `snapshot` missing or null is no snapshot (the array form must hold
// both elements). Written with `snapshot` null when there is none.
template <>
struct Codec<RemoteState> {
  static void write(Writer& w, const RemoteState& value);
  static ReadStatus read(Reader& r, RemoteState& out);
};

// `base_revision`, `operation_id` (any text here) and `snapshot`, all required.
template <>
struct Codec<SnapshotWrite> {
  static void write(Writer& w, const SnapshotWrite& value);
  static ReadStatus read(Reader& r, SnapshotWrite& out);
};

// `revision`, required. Only read from the server; the writer serves round trips.
template <>
struct Codec<WriteAck> {
  static void write(Writer& w, const WriteAck& value);
  static ReadStatus read(Reader& r, WriteAck& out);
};

}  // namespace planner::json
