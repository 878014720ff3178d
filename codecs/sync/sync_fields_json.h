#pragma once
// The synchronisation keys of workspace.json in JSON. Each key is written only when it has
// content (never as null or false); on reading every key is optional and keys of the plan,
// which share the object, are skipped.

#include <tuple>

#include "codecs/json/source.h"
#include "codecs/json/values.h"
#include "codecs/plan/record_table.h"
#include "codecs/sync/entry_json.h"
#include "records/sync_fields.h"

namespace planner::json {

// The map from origin to housekeeping itself; a repeated origin keeps the later value.
template <>
struct Codec<ManualCleanup> {
  static void write(Writer& w, const ManualCleanup& value) { write_value(w, value.by_origin); }
  static ReadStatus read(Reader& r, ManualCleanup& out) { return read_into(r, out.by_origin); }
};

}  // namespace planner::json

namespace planner::plan_json {

// `origin`, `before` (null when absent), `after`, `had_journal`; only `before` may be
// missing on reading, and any other key is refused.
template <>
struct RecordTable<Incoming> {
  static constexpr std::string_view expected = "struct Incoming";
  static constexpr json::UnknownKeys unknown = json::UnknownKeys::refuse;
  static constexpr auto fields = std::tuple{
      field("origin", &Incoming::origin, Need::required),
      field("before", &Incoming::before, Need::optional_in_object),
      field("after", &Incoming::after, Need::required),
      field("had_journal", &Incoming::had_journal, Need::required),
  };
  static_assert(std::tuple_size_v<decltype(fields)> == Incoming::kFieldCount);
};

// The two recovery records, which a light reading of the document looks for by these keys.
inline constexpr json::KeyName kIncomingSyncKey = "incoming_sync";
inline constexpr json::KeyName kManualCleanupKey = "manual_cleanup";

// Read as its own object, or as the plan's object in workspace.json (the workspace document
// writes the members into the plan's object).
template <>
struct RecordTable<SyncFields> {
  static constexpr std::string_view expected = "struct SyncFields";
  static constexpr auto fields = std::tuple{
      field("atomic_sync_since_creation", &SyncFields::atomic_sync_since_creation, Need::optional, Written::when_true),
      field("verified_sync_origins", &SyncFields::verified_sync_origins, Need::optional, Written::when_not_empty),
      field("legacy_before_clock", &SyncFields::legacy_before_clock, Need::optional, Written::when_present),
      field(kIncomingSyncKey, &SyncFields::incoming_sync, Need::optional, Written::when_present),
      field(kManualCleanupKey, &SyncFields::manual_cleanup, Need::optional, Written::when_present),
  };
  static_assert(std::tuple_size_v<decltype(fields)> == SyncFields::kFieldCount);
};

}  // namespace planner::plan_json

namespace planner::json {

template <>
struct Codec<Incoming> : plan_json::TableCodec<Incoming> {};
template <>
struct Codec<SyncFields> : plan_json::TableCodec<SyncFields> {};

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
