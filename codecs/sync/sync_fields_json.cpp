/*
 * Writes the sync members into an object that the caller has opened, and reads them back either
 * decoded in full or reduced to two presence flags. The flags come from a small table whose codec
 * passes over each value, so a record that would not decode still counts as present.
 */
#include "codecs/sync/sync_fields_json.h"

#include "codecs/json/document.h"

namespace planner::plan_json {

namespace {

// Whether a key holds a value other than null; the value itself is skipped unread.
struct PresenceCodec {
  static json::ReadStatus read(json::Reader& r, bool& present) {
    auto is_null = r.read_null_if_present();
    PLANNER_TRY(is_null);
    present = !*is_null;
    // A null has been consumed by now; any other value must be passed over here, or the next key
    // would be looked for inside it.
    return present ? r.skip_value() : json::ok_status();
  }
};

constexpr std::string_view kRecoveryExpected = "struct RecoveryFields";
constexpr auto kRecoveryFields = std::tuple{
    field_with<PresenceCodec>(kIncomingSyncKey, &RecoveryFields::incoming_sync, Need::optional_in_object),
    field_with<PresenceCodec>(kManualCleanupKey, &RecoveryFields::manual_cleanup, Need::optional_in_object),
};
// Stops the build when the table and the record's declared field count differ.
static_assert(std::tuple_size_v<decltype(kRecoveryFields)> == RecoveryFields::kFieldCount);

}  // namespace

}  // namespace planner::plan_json

namespace planner::sync_json {

void write_sync_field_members(json::Writer& w, const SyncFields& fields) {
  plan_json::write_members(w, fields, plan_json::RecordTable<SyncFields>::fields);
}

json::ReadStatus read_recovery_fields(json::Reader& r, RecoveryFields& out) {
  return plan_json::read_fresh_record<plan_json::kRecoveryFields>(r, plan_json::kRecoveryExpected, out);
}

json::ReadResult<SyncFields> read_sync_fields_document(json::ByteSource& source) {
  return json::read_document<SyncFields>(source);
}

json::ReadResult<RecoveryFields> read_recovery_fields_document(json::ByteSource& source) {
  RecoveryFields fields;
  auto status = json::read_document_with(source, [&](json::Reader& r) { return read_recovery_fields(r, fields); });
  // The lambda fills `fields` by reference, so they are returned only once the whole document has
  // read well.
  PLANNER_TRY(status);
  return fields;
}

}  // namespace planner::sync_json
