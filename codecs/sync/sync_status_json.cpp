/*
 * Writes a status and the review's own member as one flat JSON object and reads them back. Writing
 * runs two field tables in turn between one pair of braces. Reading looks each key up in the
 * status table, then in the review's, records it in a shared `seen` array and passes the value to
 * the table that owns it.
 */
#include "codecs/sync/sync_status_json.h"

#include <array>

#include "codecs/json/value.h"

namespace planner::json {

namespace {

// A status issue that the review's reader buffers whole before reading it.
struct BufferedIssueCodec {
  static ReadStatus read(Reader& r, std::optional<Issue>& out) {
    Value value;
    PLANNER_TRY(read_held_value(r, value));
    if (std::holds_alternative<std::nullptr_t>(value.data)) {
      out.reset();
      return ok_status();
    }
    auto issue = sync_json::issue_from_buffered(value);
    // The issue is decoded from the buffered value and not from the reader, so its error is handed
    // to the reader here.
    if (!issue.ok()) return err(r.error(std::move(issue).error()));
    out = *issue;
    return ok_status();
  }
};

constexpr auto kReviewStatusFields = plan_json::sync_status_fields<BufferedIssueCodec>();
constexpr auto& kReviewFields = plan_json::RecordTable<SyncReview>::fields;

}  // namespace

void Codec<SyncReview>::write(Writer& w, const SyncReview& value) {
  w.begin_object();
  plan_json::write_members(w, value.status, plan_json::RecordTable<SyncStatus>::fields);
  plan_json::write_members(w, value, kReviewFields);
  w.end_object();
}

ReadStatus Codec<SyncReview>::read(Reader& r, SyncReview& out) {
  // Keys left out of the text then read as defaults, not as what `out` held before.
  out = SyncReview{};
  // The status's fields first, then the review's own.
  constexpr auto kStatusKeys = plan_json::record_keys(kReviewStatusFields);
  constexpr std::size_t kOwn = kStatusKeys.size();
  // One slot for each known key: the ten status fields take 0 to 9 and `pair` takes 10.
  std::array<bool, kOwn + std::tuple_size_v<std::remove_cvref_t<decltype(kReviewFields)>>> seen{};
  auto status = read_object(r, plan_json::RecordTable<SyncReview>::expected, [&]() -> ReadStatus {
    auto key = r.read_key();
    PLANNER_TRY(key);
    std::optional<std::size_t> index = plan_json::field_index(kReviewStatusFields, *key);
    if (!index) {
      if (auto own = plan_json::field_index(kReviewFields, *key)) index = kOwn + *own;
    }
    if (index) {
      // Checked before the value is read, so a repeat fails whatever it holds. Repeated unknown
      // keys are not tracked.
      if (seen[*index]) return err(r.error_after_lookahead("duplicate field `" + *key + "`"));
      seen[*index] = true;
    }
    PLANNER_TRY(r.read_colon());
    if (!index) return r.skip_value();
    if (*index < kOwn) return plan_json::read_field_at(r, out.status, kReviewStatusFields, *index);
    return plan_json::read_field_at(r, out, kReviewFields, *index - kOwn);
  });
  PLANNER_TRY(status);
  // Only status fields can be required; without `pair` the review keeps its empty default.
  for (std::size_t index = 0; index < kOwn; ++index) {
    if (!seen[index] && kStatusKeys[index].need == Need::required)
      return err(r.error("missing field `" + std::string(kStatusKeys[index].name) + "`"));
  }
  return ok_status();
}

}  // namespace planner::json
