#pragma once
// The generic record form. A record is written as an object of its keys in declaration order;
// it is read from that object with the keys in any order, or from an array of the values in
// declaration order. A repeated known key is "duplicate field `k`", a missing required key
// "missing field `k`" (the first in declaration order), an unknown key skipped with its whole
// value or refused with "unknown field `k`, expected ...", as the record chooses.
//
//   static constexpr Field kFields[] = {{"id"}, {"name"}, {"parent", Need::optional}};
//   static constexpr RecordForm kForm{"struct Project", kFields, UnknownKeys::skip};
//   ReadStatus Codec<Project>::read(Reader& r, Project& p) {
//     return read_record_fields(r, kForm, p.id, p.name, p.parent);
//   }

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "codecs/json/function_ref.h"
#include "codecs/json/values.h"

namespace planner::json {

enum class Need : unsigned char {
  required,            // missing in either form: an error
  optional,            // missing in either form: the field keeps its default
  optional_in_object,  // may be left out of the object form; the array form must hold it
};

struct Field {
  std::string_view name;
  Need need = Need::required;
};

enum class UnknownKeys : unsigned char { skip, refuse };

struct RecordForm {
  // The expectation text: "struct Project", or "struct variant MonthPattern::Weekday".
  std::string_view expected;
  std::span<const Field> fields;
  UnknownKeys unknown = UnknownKeys::skip;
  // Every name is ASCII without a quotation mark, a reverse solidus or a control character,
  // so that a key whose bytes are a name is that name: keys are then matched in the chunk.
  bool plain_names = false;
};

// The names of `names`, each between backticks: "`a`", "`a` or `b`", "one of `a`, `b`, `c`".
std::string one_of(std::span<const std::string_view> names);
std::string one_of(std::span<const Field> fields);

// "N elements in sequence" ("1 element in sequence").
std::string elements_in_sequence(std::size_t count);
// "TEXT with N elements" ("TEXT with 1 element").
std::string with_elements(std::string_view text, std::size_t count);

// Reads a record in object or array form; read_field(index) reads the value of field `index`.
// Fields that are missing and not required keep whatever the caller put there before. An
// array with too many elements is "trailing characters", or, read from a held copy,
// "invalid length N, expected K elements in sequence" with the total count.
ReadStatus read_record(Reader& r, const RecordForm& form, FunctionRef<ReadStatus(std::size_t)> read_field);

// Reads a record into `targets`, one per field in declaration order: each a value read by its
// codec, or a callable `ReadStatus(Reader&)` for a field with its own reading.
template <typename... Targets>
ReadStatus read_record_fields(Reader& r, const RecordForm& form, Targets&... targets) {
  PLANNER_CHECK(form.fields.size() == sizeof...(Targets), "one target per record field");
  return read_record(r, form, [&](std::size_t index) -> ReadStatus {
    ReadStatus status = ok_status();
    std::size_t k = 0;
    auto one = [&](auto& target) {
      if (k++ != index) return;
      using T = std::remove_cvref_t<decltype(target)>;
      if constexpr (std::is_invocable_r_v<ReadStatus, T&, Reader&>)
        status = target(r);
      else
        status = Codec<T>::read(r, target);
    };
    (one(targets), ...);
    return status;
  });
}

}  // namespace planner::json
