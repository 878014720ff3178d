#pragma once
// The journal records of sync.json in JSON. An entry writes `base`, `pending` and
// `active_conflict` always (null when absent) but leaves `rejected` and `housekeeping` out
// when absent; only `copies` is required on reading. Entries and conflict pairs refuse keys
// they do not define; housekeeping and rejected writes skip them.

#include <string>
#include <tuple>

#include "codecs/json/source.h"
#include "codecs/json/values.h"
#include "codecs/plan/record_table.h"
#include "codecs/sync/snapshot_json.h"
#include "records/entry.h"

namespace planner::plan_json {

// `before` and `after`, both required.
template <>
struct RecordTable<Housekeeping> {
  static constexpr std::string_view expected = "struct Housekeeping";
  static constexpr auto fields = std::tuple{
      field("before", &Housekeeping::before, Need::required),
      field("after", &Housekeeping::after, Need::required),
  };
  static_assert(std::tuple_size_v<decltype(fields)> == Housekeeping::kFieldCount);
};

// `snapshot` and `status` (0 to 65535), both required.
template <>
struct RecordTable<RejectedWrite> {
  static constexpr std::string_view expected = "struct RejectedWrite";
  static constexpr auto fields = std::tuple{
      field("snapshot", &RejectedWrite::snapshot, Need::required),
      field("status", &RejectedWrite::status, Need::required),
  };
  static_assert(std::tuple_size_v<decltype(fields)> == RejectedWrite::kFieldCount);
};

// `local` and `remote`, both required. Its compact text is what a pair identity digests.
template <>
struct RecordTable<ConflictCopy> {
  static constexpr std::string_view expected = "struct ConflictCopy";
  static constexpr json::UnknownKeys unknown = json::UnknownKeys::refuse;
  static constexpr auto fields = std::tuple{
      field("local", &ConflictCopy::local, Need::required),
      field("remote", &ConflictCopy::remote, Need::required),
  };
  static_assert(std::tuple_size_v<decltype(fields)> == ConflictCopy::kFieldCount);
};

template <>
struct RecordTable<Entry> {
  static constexpr std::string_view expected = "struct Entry";
  static constexpr json::UnknownKeys unknown = json::UnknownKeys::refuse;
  static constexpr auto fields = std::tuple{
      field("base", &Entry::base),
      field("pending", &Entry::pending),
      field("rejected", &Entry::rejected, Need::optional, Written::when_present),
      field("housekeeping", &Entry::housekeeping, Need::optional, Written::when_present),
      field("pending_housekeeping", &Entry::pending_housekeeping),
      field("active_conflict", &Entry::active_conflict),
      field("copies", &Entry::copies, Need::required),
  };
  static_assert(std::tuple_size_v<decltype(fields)> == Entry::kFieldCount);
};

}  // namespace planner::plan_json

namespace planner::json {

template <>
struct Codec<Housekeeping> : plan_json::TableCodec<Housekeeping> {};
template <>
struct Codec<RejectedWrite> : plan_json::TableCodec<RejectedWrite> {};
template <>
struct Codec<ConflictCopy> : plan_json::TableCodec<ConflictCopy> {};
template <>
struct Codec<Entry> : plan_json::TableCodec<Entry> {};

}  // namespace planner::json

namespace planner::sync_json {

// Appends the compact text of one conflict pair to `out`; cannot fail.
void serialize_conflict_copy_compact(const ConflictCopy& pair, std::string& out);

// Reads a whole sync.json document: an object from origin to entry (a repeated origin keeps
// the later entry), then only whitespace. Gives the first reading error and no journal.
json::ReadResult<SyncJournal> read_sync_journal(json::ByteSource& source);

// Writes the journal as sync.json's pretty object (origins in byte order) into `sink` and
// flushes it; gives the sink's failure text.
Status<std::string> write_sync_journal(const SyncJournal& journal, json::ByteSink& sink);

}  // namespace planner::sync_json
