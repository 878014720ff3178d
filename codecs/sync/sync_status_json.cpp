#include "codecs/sync/sync_status_json.h"

#include <array>

#include "codecs/json/record.h"
#include "codecs/json/value.h"
#include "codecs/plan/plan_json.h"
#include "codecs/sync/issue_json.h"

namespace planner::json {

namespace {

constexpr Field kStatusFields[] = {
    {"generation"},
    {"origin", Need::optional_in_object},
    {"issue", Need::optional_in_object},
    {"revision", Need::optional_in_object},
    {"pending"},
    {"rejected", Need::optional_in_object},
    {"conflict", Need::optional_in_object},
    {"active_pair_id", Need::optional_in_object},
    {"copies"},
    {"copy_ids", Need::optional},
};
constexpr RecordForm kStatusForm{"struct SyncStatus", kStatusFields, UnknownKeys::skip};
constexpr std::size_t kIssueField = 2;

constexpr Field kReviewedPairFields[] = {{"origin"},          {"index"}, {"pair_id"},
                                         {"remote_revision"}, {"local"}, {"server"}};
constexpr RecordForm kReviewedPairForm{"struct ReviewedPair", kReviewedPairFields, UnknownKeys::skip};

// A status issue that the review reply's reader buffered whole before reading it.
ReadStatus read_buffered_issue(Reader& r, std::optional<Issue>& out) {
  Value value;
  if (auto s = read_held_value(r, value); !s.ok()) return s;
  if (std::holds_alternative<std::nullptr_t>(value.data)) {
    out.reset();
    return ok_status();
  }
  auto issue = sync_json::issue_from_buffered(value);
  if (!issue.ok()) return err(r.error(std::move(issue).error()));
  out = *issue;
  return ok_status();
}

ReadStatus read_status_field(Reader& r, SyncStatus& out, std::size_t index, bool issue_buffered) {
  switch (index) {
    case 0:
      return read_into(r, out.generation);
    case 1:
      return read_into(r, out.origin);
    case 2:
      return issue_buffered ? read_buffered_issue(r, out.issue) : read_into(r, out.issue);
    case 3:
      return read_into(r, out.revision);
    case 4:
      return read_into(r, out.pending);
    case 5:
      return read_into(r, out.rejected);
    case 6:
      return read_into(r, out.conflict);
    case 7:
      return read_into(r, out.active_pair_id);
    case 8:
      return read_into(r, out.copies);
    default:
      return read_into(r, out.copy_ids);
  }
}

void write_status_members(Writer& w, const SyncStatus& value) {
  write_field(w, "generation", value.generation);
  write_field(w, "origin", value.origin);
  write_field(w, "issue", value.issue);
  write_field(w, "revision", value.revision);
  write_field(w, "pending", value.pending);
  write_field(w, "rejected", value.rejected);
  write_field(w, "conflict", value.conflict);
  if (value.active_pair_id) write_field(w, "active_pair_id", *value.active_pair_id);
  write_field(w, "copies", value.copies);
  if (!value.copy_ids.empty()) write_field(w, "copy_ids", value.copy_ids);
}

}  // namespace

void Codec<SyncStatus>::write(Writer& w, const SyncStatus& value) {
  w.begin_object();
  write_status_members(w, value);
  w.end_object();
}

ReadStatus Codec<SyncStatus>::read(Reader& r, SyncStatus& out) {
  out = SyncStatus{};
  return read_record(r, kStatusForm, [&](std::size_t index) { return read_status_field(r, out, index, false); });
}

void Codec<ReviewedPair>::write(Writer& w, const ReviewedPair& value) {
  w.begin_object();
  write_field(w, "origin", value.origin);
  write_field(w, "index", value.index);
  write_field(w, "pair_id", value.pair_id);
  write_field(w, "remote_revision", value.remote_revision);
  write_field(w, "local", value.local);
  write_field(w, "server", value.server);
  w.end_object();
}

ReadStatus Codec<ReviewedPair>::read(Reader& r, ReviewedPair& out) {
  out = ReviewedPair{};
  return read_record_fields(r, kReviewedPairForm, out.origin, out.index, out.pair_id, out.remote_revision, out.local,
                            out.server);
}

void Codec<SyncReview>::write(Writer& w, const SyncReview& value) {
  w.begin_object();
  write_status_members(w, value.status);
  write_field(w, "pair", value.pair);
  w.end_object();
}

ReadStatus Codec<SyncReview>::read(Reader& r, SyncReview& out) {
  out = SyncReview{};
  // One flag per status field, then one for `pair`.
  constexpr std::size_t kPair = std::size(kStatusFields);
  std::array<bool, kPair + 1> seen{};
  auto status = read_object(r, "struct SyncReview", [&]() -> ReadStatus {
    auto key = r.read_key();
    if (!key.ok()) return err(std::move(key).error());
    std::size_t index = 0;
    while (index < kPair && kStatusFields[index].name != *key) ++index;
    if (index == kPair && *key != "pair") ++index;  // neither: skipped
    if (index <= kPair) {
      if (seen[index]) return err(r.error_after_lookahead("duplicate field `" + *key + "`"));
      seen[index] = true;
    }
    if (auto s = r.read_colon(); !s.ok()) return s;
    if (index == kPair) return read_into(r, out.pair);
    if (index < kPair) return read_status_field(r, out.status, index, index == kIssueField);
    return r.skip_value();
  });
  if (!status.ok()) return status;
  for (std::size_t index = 0; index < kPair; ++index) {
    if (!seen[index] && kStatusFields[index].need == Need::required)
      return err(r.error("missing field `" + std::string(kStatusFields[index].name) + "`"));
  }
  return ok_status();
}

}  // namespace planner::json
