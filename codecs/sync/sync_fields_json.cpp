#include "codecs/sync/sync_fields_json.h"

#include "codecs/json/document.h"
#include "codecs/json/record.h"
#include "codecs/sync/entry_json.h"
#include "codecs/sync/snapshot_json.h"

namespace planner::json {

namespace {

constexpr Field kIncomingFields[] = {{"origin"}, {"before", Need::optional_in_object}, {"after"}, {"had_journal"}};
constexpr RecordForm kIncomingForm{"struct Incoming", kIncomingFields, UnknownKeys::refuse};

constexpr Field kSyncFieldsFields[] = {
    {"atomic_sync_since_creation", Need::optional},
    {"verified_sync_origins", Need::optional},
    {"legacy_before_clock", Need::optional},
    {"incoming_sync", Need::optional},
    {"manual_cleanup", Need::optional},
};
constexpr RecordForm kSyncFieldsForm{"struct SyncFields", kSyncFieldsFields, UnknownKeys::skip};

constexpr Field kRecoveryFields[] = {{"incoming_sync", Need::optional_in_object},
                                     {"manual_cleanup", Need::optional_in_object}};
constexpr RecordForm kRecoveryForm{"struct RecoveryFields", kRecoveryFields, UnknownKeys::skip};

}  // namespace

void Codec<Incoming>::write(Writer& w, const Incoming& value) {
  w.begin_object();
  write_field(w, "origin", value.origin);
  write_field(w, "before", value.before);
  write_field(w, "after", value.after);
  write_field(w, "had_journal", value.had_journal);
  w.end_object();
}

ReadStatus Codec<Incoming>::read(Reader& r, Incoming& out) {
  out = Incoming{};
  return read_record_fields(r, kIncomingForm, out.origin, out.before, out.after, out.had_journal);
}

void Codec<SyncFields>::write(Writer& w, const SyncFields& value) {
  w.begin_object();
  sync_json::write_sync_field_members(w, value);
  w.end_object();
}

ReadStatus Codec<SyncFields>::read(Reader& r, SyncFields& out) {
  out = SyncFields{};
  return read_record_fields(r, kSyncFieldsForm, out.atomic_sync_since_creation, out.verified_sync_origins,
                            out.legacy_before_clock, out.incoming_sync, out.manual_cleanup);
}

}  // namespace planner::json

namespace planner::sync_json {

void write_sync_field_members(json::Writer& w, const SyncFields& fields) {
  if (fields.atomic_sync_since_creation) json::write_field(w, "atomic_sync_since_creation", true);
  if (!fields.verified_sync_origins.empty())
    json::write_field(w, "verified_sync_origins", fields.verified_sync_origins);
  if (fields.legacy_before_clock) json::write_field(w, "legacy_before_clock", *fields.legacy_before_clock);
  if (fields.incoming_sync) json::write_field(w, "incoming_sync", *fields.incoming_sync);
  if (fields.manual_cleanup) json::write_field(w, "manual_cleanup", *fields.manual_cleanup);
}

json::ReadStatus read_recovery_fields(json::Reader& r, RecoveryFields& out) {
  out = RecoveryFields{};
  return json::read_record(r, json::kRecoveryForm, [&](std::size_t index) -> json::ReadStatus {
    bool& present = index == 0 ? out.incoming_sync : out.manual_cleanup;
    auto is_null = r.read_null_if_present();
    PLANNER_TRY(is_null);
    present = !*is_null;
    return present ? r.skip_value() : json::ok_status();
  });
}

json::ReadResult<SyncFields> read_sync_fields_document(json::ByteSource& source) {
  return json::read_document<SyncFields>(source);
}

json::ReadResult<RecoveryFields> read_recovery_fields_document(json::ByteSource& source) {
  RecoveryFields fields;
  auto status = json::read_document_with(source, [&](json::Reader& r) { return read_recovery_fields(r, fields); });
  PLANNER_TRY(status);
  return fields;
}

}  // namespace planner::sync_json
