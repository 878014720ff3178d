#pragma once
// A reply value with the marker of the owner state it belongs to, in JSON:
// {"marker":MARKER,"value":VALUE}, or on reading also the array [MARKER,VALUE]. Both keys are
// required, for a null value too; other keys are skipped with their values.
//
// Refusals: "missing field `marker`" (before a missing `value`), "missing field `value`",
// "duplicate field", "invalid length N, expected struct Versioned with 2 elements",
// "trailing characters", the invalid-type error expecting "struct Versioned", and the
// marker's and the value's own errors.

#include "codecs/json/record.h"
#include "codecs/json/values.h"
#include "codecs/owner/marker_json.h"
#include "local/protocol/versioned.h"

namespace planner::json {

inline constexpr Field kVersionedFields[] = {{"marker"}, {"value"}};
inline constexpr RecordForm kVersionedForm{"struct Versioned", kVersionedFields, UnknownKeys::skip};

// Writes a versioned value whose value is held elsewhere (a plan borrowed from the owner's
// state): the same text as Codec<Versioned<T>>.
template <typename T>
void write_versioned(Writer& w, const Marker& marker, const T& value) {
  w.begin_object();
  write_field(w, "marker", marker);
  write_field(w, "value", value);
  w.end_object();
}

template <typename T>
struct Codec<Versioned<T>> {
  static void write(Writer& w, const Versioned<T>& v) { write_versioned(w, v.marker, v.value); }
  // Needs `out.value` to start from T's default, as the value codecs expect.
  static ReadStatus read(Reader& r, Versioned<T>& out) {
    return read_record_fields(r, kVersionedForm, out.marker, out.value);
  }
};

}  // namespace planner::json
