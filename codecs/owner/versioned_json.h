#pragma once
// A reply value with the marker of the owner state it belongs to, in JSON:
// {"marker":MARKER,"value":VALUE}, or on reading also the array [MARKER,VALUE]. Both keys are
// required, for a null value too; other keys are skipped with their values.
//
// Refusals: "missing field `marker`" (before a missing `value`), "missing field `value`",
// "duplicate field", "invalid length N, expected struct Versioned with 2 elements",
// "trailing characters", the invalid-type error expecting "struct Versioned", and the
// marker's and the value's own errors.

#include <tuple>

#include "codecs/json/values.h"
#include "codecs/owner/marker_json.h"
#include "codecs/plan/record_table.h"
#include "protocol/versioned.h"

namespace planner::json {

// A value held elsewhere (a plan borrowed from the owner's state), written as the value itself.
template <typename T>
struct Borrowed {
  const T* value = nullptr;
};

template <typename T>
struct Codec<Borrowed<T>> {
  static void write(Writer& w, const Borrowed<T>& borrowed) { Codec<T>::write(w, *borrowed.value); }
};

}  // namespace planner::json

namespace planner::plan_json {

template <typename T>
struct RecordTable<Versioned<T>> {
  static constexpr std::string_view expected = "struct Versioned";
  static constexpr auto fields = std::tuple{
      field("marker", &Versioned<T>::marker, Need::required),
      field("value", &Versioned<T>::value, Need::required),
  };
};

}  // namespace planner::plan_json

namespace planner::json {

// Writes a versioned value whose value is held elsewhere: the same text as Codec<Versioned<T>>.
template <typename T>
void write_versioned(Writer& w, const Marker& marker, const T& value) {
  using Ref = Versioned<Borrowed<T>>;
  plan_json::write_record(w, Ref{marker, {&value}}, plan_json::RecordTable<Ref>::fields);
}

template <typename T>
struct Codec<Versioned<T>> {
  static void write(Writer& w, const Versioned<T>& v) {
    plan_json::write_record(w, v, plan_json::RecordTable<Versioned<T>>::fields);
  }
  // Needs `out.value` to start from T's default, as the value codecs expect.
  static ReadStatus read(Reader& r, Versioned<T>& out) {
    using Table = plan_json::RecordTable<Versioned<T>>;
    return plan_json::read_record<Table::fields>(r, Table::expected, out);
  }
};

}  // namespace planner::json
