#pragma once
// The synchronisation keys of workspace.json in JSON. Each key is written only when it has
// content (never as null or false); on reading every key is optional and keys of the plan,
// which share the object, are skipped.

#include "codecs/json/source.h"
#include "codecs/json/values.h"
#include "codecs/sync/entry_json.h"
#include "sync/records/sync_fields.h"

namespace planner::json {

// `origin`, `before` (null when absent), `after`, `had_journal`; only `before` may be
// missing on reading, and any other key is refused.
template <>
struct Codec<Incoming> {
  static void write(Writer& w, const Incoming& value);
  static ReadStatus read(Reader& r, Incoming& out);
};

// The map from origin to housekeeping itself; a repeated origin keeps the later value.
template <>
struct Codec<ManualCleanup> {
  static void write(Writer& w, const ManualCleanup& value) { write_value(w, value.by_origin); }
  static ReadStatus read(Reader& r, ManualCleanup& out) { return read_into(r, out.by_origin); }
};

// As its own object (the workspace document writes the members into the plan's object).
template <>
struct Codec<SyncFields> {
  static void write(Writer& w, const SyncFields& value);
  static ReadStatus read(Reader& r, SyncFields& out);
};

}  // namespace planner::json

namespace planner::sync_json {

// Writes the members of `fields` that have content into an object the caller has opened.
void write_sync_field_members(json::Writer& open_object, const SyncFields& fields);

// Reads whether `incoming_sync` and `manual_cleanup` hold a value (null or missing: no),
// skipping the values unread; any other key is skipped. An array of exactly two values is
// accepted too; anything else is the invalid-type error expecting "struct RecoveryFields".
json::ReadStatus read_recovery_fields(json::Reader& r, RecoveryFields& out);

// Whole-document readers over workspace.json: one value, then only whitespace.
json::ReadResult<SyncFields> read_sync_fields_document(json::ByteSource& source);
json::ReadResult<RecoveryFields> read_recovery_fields_document(json::ByteSource& source);

}  // namespace planner::sync_json
