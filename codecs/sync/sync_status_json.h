#pragma once
// The synchronisation status and the conflict review in JSON, as the owner's replies carry
// them (compactly). Readers skip keys these records do not define.

#include <optional>
#include <tuple>

#include "codecs/json/values.h"
#include "codecs/plan/plan_json.h"
#include "codecs/plan/record_table.h"
#include "codecs/sync/issue_json.h"
#include "records/sync_status.h"

namespace planner::plan_json {

// The status's table with `issue` read by IssueCodec. Written with every optional value as
// null except `active_pair_id` (only when present) and `copy_ids` (only when not empty).
// `generation`, `pending` and `copies` are required on reading; the array form must hold
// the first nine values.
template <typename IssueCodec>
constexpr auto sync_status_fields() {
  return std::tuple{
      field("generation", &SyncStatus::generation, Need::required),
      field("origin", &SyncStatus::origin, Need::optional_in_object),
      field_with<IssueCodec>("issue", &SyncStatus::issue, Need::optional_in_object),
      field("revision", &SyncStatus::revision, Need::optional_in_object),
      field("pending", &SyncStatus::pending, Need::required),
      field("rejected", &SyncStatus::rejected, Need::optional_in_object),
      field("conflict", &SyncStatus::conflict, Need::optional_in_object),
      field("active_pair_id", &SyncStatus::active_pair_id, Need::optional_in_object, Written::when_present),
      field("copies", &SyncStatus::copies, Need::required),
      field("copy_ids", &SyncStatus::copy_ids, Need::optional, Written::when_not_empty),
  };
}

template <>
struct RecordTable<SyncStatus> {
  static constexpr std::string_view expected = "struct SyncStatus";
  static constexpr auto fields = sync_status_fields<json::Codec<std::optional<Issue>>>();
  static_assert(std::tuple_size_v<decltype(fields)> == SyncStatus::kFieldCount);
};

// Six keys, all required; the two plans by the plan codec.
template <>
struct RecordTable<ReviewedPair> {
  static constexpr std::string_view expected = "struct ReviewedPair";
  static constexpr auto fields = std::tuple{
      field("origin", &ReviewedPair::origin, Need::required),
      field("index", &ReviewedPair::index, Need::required),
      field("pair_id", &ReviewedPair::pair_id, Need::required),
      field("remote_revision", &ReviewedPair::remote_revision, Need::required),
      field("local", &ReviewedPair::local, Need::required),
      field("server", &ReviewedPair::server, Need::required),
  };
  static_assert(std::tuple_size_v<decltype(fields)> == ReviewedPair::kFieldCount);
};

// The review's own member, which follows the status's members in the same object: `pair`,
// null or a reviewed pair, missing read as no pair.
template <>
struct RecordTable<SyncReview> {
  static constexpr std::string_view expected = "struct SyncReview";
  static constexpr auto fields = std::tuple{field("pair", &SyncReview::pair)};
};

}  // namespace planner::plan_json

namespace planner::json {

template <>
struct Codec<SyncStatus> : plan_json::TableCodec<SyncStatus> {};
template <>
struct Codec<ReviewedPair> : plan_json::TableCodec<ReviewedPair> {};

// The status members and `pair` in one object. Only the object form is read; the status
// members follow the status rules, with `issue` read as a value buffered whole.
template <>
struct Codec<SyncReview> {
  static void write(Writer& w, const SyncReview& value);
  static ReadStatus read(Reader& r, SyncReview& out);
};

}  // namespace planner::json
