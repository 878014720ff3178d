// The profile documents' JSON forms (codecs/profile) on the files loading reads and writes.

#include "codecs/profile/profile_documents_json.h"
#include "profile/json_file_sink.h"
#include "profile/profile_loading.h"

namespace planner {

namespace {

// Wraps a decoder's read error in AnyError, the error type this codec's readers return; a decoded
// value is moved out, not copied.
template <typename T>
Result<T, AnyError> any_error(json::ReadResult<T> result) {
  if (!result.ok()) return err(AnyError(std::move(result).error()));
  return std::move(result).value();
}

}  // namespace

// The table is built on the first call, which C++ makes safe for concurrent callers, and the same
// object is returned from then on.
const ProfileDocumentCodec& json_profile_codec() {
  static const ProfileDocumentCodec codec{
      .read_plan = [](json::ByteSource& source) { return any_error(profile_json::read_plan_document(source)); },
      .has_recovery_record =
          [](json::ByteSource& source) { return any_error(profile_json::read_has_recovery_record(source)); },
      .write_plan =
          [](const Plan& plan, BufferedFileWriter& out) {
            // Capturing the plan by reference is sound because write_json_document runs the
            // callback before it returns.
            return write_json_document(out, [&](json::Writer& w) { profile_json::write_plan_document(w, plan); });
          },
      .write_new_profile =
          [](BufferedFileWriter& out) {
            return write_json_document(out, [](json::Writer& w) { profile_json::write_new_profile_document(w); });
          },
  };
  return codec;
}

}  // namespace planner
