#pragma once
// The synchronisation wire documents in JSON: the snapshot, the server's state, a write and
// its acknowledgement. Every key is always written, in table order; readers accept the keys
// in any order or the array of the values, and refuse keys these documents do not define
// (the plan records inside a snapshot skip theirs). The same writers serve sync.json
// (pretty), the request body (pretty) and pair identities (compact).

#include <tuple>

#include "codecs/json/values.h"
#include "codecs/plan/record_table.h"
#include "codecs/plan/records_json.h"
#include "codecs/plan/task_json.h"
#include "records/snapshot.h"
#include "records/wire_documents.h"

namespace planner::plan_json {

// All thirteen keys required.
template <>
struct RecordTable<SyncSnapshot> {
  static constexpr std::string_view expected = "struct SyncSnapshot";
  static constexpr json::UnknownKeys unknown = json::UnknownKeys::refuse;
  static constexpr auto fields = std::tuple{
      field("schema_version", &SyncSnapshot::schema_version, Need::required),
      field("next_id", &SyncSnapshot::next_id, Need::required),
      field("tasks", &SyncSnapshot::tasks, Need::required),
      field("projects", &SyncSnapshot::projects, Need::required),
      field("habits", &SyncSnapshot::habits, Need::required),
      field("board_columns", &SyncSnapshot::board_columns, Need::required),
      field("board_order", &SyncSnapshot::board_order, Need::required),
      field("work_start", &SyncSnapshot::work_start, Need::required),
      field("work_end", &SyncSnapshot::work_end, Need::required),
      field("day_order", &SyncSnapshot::day_order, Need::required),
      field("skipped_occurrences", &SyncSnapshot::skipped_occurrences, Need::required),
      field("purged_series_completions", &SyncSnapshot::purged_series_completions, Need::required),
      field("archive_immediately", &SyncSnapshot::archive_immediately, Need::required),
  };
  static_assert(std::tuple_size_v<decltype(fields)> == SyncSnapshot::kFieldCount);
};

// `revision` required; `snapshot` missing or null is no snapshot (the array form must hold
// both elements). Written with `snapshot` null when there is none.
template <>
struct RecordTable<RemoteState> {
  static constexpr std::string_view expected = "struct RemoteState";
  static constexpr json::UnknownKeys unknown = json::UnknownKeys::refuse;
  static constexpr auto fields = std::tuple{
      field("revision", &RemoteState::revision, Need::required),
      field("snapshot", &RemoteState::snapshot, Need::optional_in_object),
  };
  static_assert(std::tuple_size_v<decltype(fields)> == RemoteState::kFieldCount);
};

// `base_revision`, `operation_id` (any text here) and `snapshot`, all required.
template <>
struct RecordTable<SnapshotWrite> {
  static constexpr std::string_view expected = "struct SnapshotWrite";
  static constexpr json::UnknownKeys unknown = json::UnknownKeys::refuse;
  static constexpr auto fields = std::tuple{
      field("base_revision", &SnapshotWrite::base_revision, Need::required),
      field("operation_id", &SnapshotWrite::operation_id, Need::required),
      field("snapshot", &SnapshotWrite::snapshot, Need::required),
  };
  static_assert(std::tuple_size_v<decltype(fields)> == SnapshotWrite::kFieldCount);
};

// `revision`, required. Only read from the server; the writer serves round trips.
template <>
struct RecordTable<WriteAck> {
  static constexpr std::string_view expected = "struct WriteAck";
  static constexpr json::UnknownKeys unknown = json::UnknownKeys::refuse;
  static constexpr auto fields = std::tuple{field("revision", &WriteAck::revision, Need::required)};
  static_assert(std::tuple_size_v<decltype(fields)> == WriteAck::kFieldCount);
};

}  // namespace planner::plan_json

namespace planner::json {

template <>
struct Codec<SyncSnapshot> : plan_json::TableCodec<SyncSnapshot> {};
template <>
struct Codec<RemoteState> : plan_json::TableCodec<RemoteState> {};
template <>
struct Codec<SnapshotWrite> : plan_json::TableCodec<SnapshotWrite> {};
template <>
struct Codec<WriteAck> : plan_json::TableCodec<WriteAck> {};

}  // namespace planner::json
