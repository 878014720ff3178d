// The JSON forms of the profile documents that loading reads and writes.

#include "codecs/json/record.h"
#include "codecs/plan/plan_json.h"
#include "local/profile/json_file_sink.h"
#include "local/profile/profile_loading.h"

namespace planner {

namespace {

// Whether either recovery record of a workspace document holds a value other than null;
// every other key is skipped.
json::ReadResult<bool> read_has_recovery_record(json::Reader& r) {
  // Both fields are optional, so a document without them reads as having no recovery record.
  static constexpr json::Field kFields[] = {{"incoming_sync", json::Need::optional},
                                            {"manual_cleanup", json::Need::optional}};
  static constexpr json::RecordForm kForm{"struct RecoveryFields", kFields, json::UnknownKeys::skip};
  bool present = false;
  // Handles the value of either field. The flag is only ever set, so a record in one field still
  // counts when the other is null. A value that is not null is skipped without being decoded,
  // which leaves the reader at the next key.
  auto record = [&](json::Reader& reader) -> json::ReadStatus {
    json::ReadResult<bool> null = reader.read_null_if_present();
    PLANNER_TRY(null);
    if (null.value()) return json::ok_status();
    present = true;
    return reader.skip_value();
  };
  // The copy captures the same flag by reference, so both handlers report into one result.
  auto other = record;
  json::ReadStatus read = json::read_record_fields(r, kForm, record, other);
  PLANNER_TRY(read);
  return present;
}

// Moves a JSON result into the codec's error type, keeping the ReadError whole inside the
// AnyError.
template <typename T>
Result<T, AnyError> any_error(json::ReadResult<T> result) {
  if (!result.ok()) return err(AnyError(std::move(result).error()));
  return std::move(result).value();
}

}  // namespace

const ProfileDocumentCodec& json_profile_codec() {
  // The codec is built on the first call and lives until the program ends, so callers may keep the
  // reference.
  static const ProfileDocumentCodec codec{
      .read_plan = [](json::ByteSource& source) { return any_error(plan_json::read_plan_document(source)); },
      .has_recovery_record =
          [](json::ByteSource& source) {
            bool present = false;
            // The callback can return only a status, so the answer leaves through the captured
            // flag, which is used only after the whole read has succeeded.
            json::ReadStatus read = json::read_document_with(source, [&](json::Reader& r) -> json::ReadStatus {
              json::ReadResult<bool> found = read_has_recovery_record(r);
              PLANNER_TRY(found);
              present = found.value();
              return json::ok_status();
            });
            if (!read.ok()) return Result<bool, AnyError>(err(AnyError(std::move(read).error())));
            return Result<bool, AnyError>(present);
          },
      .write_plan =
          [](const Plan& plan, BufferedFileWriter& out) {
            return write_json_document(out, [&](json::Writer& w) { json::write_value(w, plan); });
          },
      .write_new_profile =
          [](BufferedFileWriter& out) {
            return write_json_document(out, [](json::Writer& w) {
              w.begin_object();
              // This writes an empty plan's members into the object opened above, which is why the
              // creation flag can follow as one more key before the object is closed.
              plan_json::serialize_plan_sync_json(Plan{}, w);
              w.key("atomic_sync_since_creation");
              w.boolean(true);
              w.end_object();
            });
          },
  };
  return codec;
}

}  // namespace planner
