#pragma once
// One table per record serves both its writer and its reader: each entry names a key, the
// member it holds, whether reading requires it, when writing leaves it out, and (rarely) a
// codec other than the member type's own. Keys are written in table order; on reading they
// come in any order or as an array in table order, and unknown keys are skipped (or refused,
// where the table says so).
//
//   inline constexpr auto kProjectFields = std::tuple{
//       field("id", &Project::id, Need::required),
//       field("parent", &Project::parent, Need::optional, Written::when_present)};

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "codecs/json/record.h"
#include "codecs/json/values.h"

namespace planner::plan_json {

using json::Need;

// When the writer emits a key.
enum class Written : unsigned char {
  always,
  when_present,    // an optional value that holds one
  when_not_empty,  // a container with members
  when_true,       // a flag that is set
  unless_default,  // a value whose is_default() does not hold
};

template <typename R, typename T, typename C>
struct FieldOf {
  using record_type = R;
  using value_type = T;
  using codec = C;
  json::KeyName name;
  T R::*member;
  Need need;
  Written written;
};

template <typename R, typename T>
constexpr FieldOf<R, T, json::Codec<T>> field(json::KeyName name, T R::*member, Need need = Need::optional,
                                              Written written = Written::always) {
  return {name, member, need, written};
}

// A field read and written by codec C instead of its type's own.
template <typename C, typename R, typename T>
constexpr FieldOf<R, T, C> field_with(json::KeyName name, T R::*member, Need need = Need::optional,
                                      Written written = Written::always) {
  return {name, member, need, written};
}

template <typename T>
bool is_written(Written rule, const T& value) {
  switch (rule) {
    case Written::always:
      return true;
    case Written::when_present:
      if constexpr (requires { value.has_value(); }) return value.has_value();
      break;
    case Written::when_not_empty:
      if constexpr (requires { value.empty(); }) return !value.empty();
      break;
    case Written::when_true:
      if constexpr (std::is_same_v<T, bool>) return value;
      break;
    case Written::unless_default:
      if constexpr (requires { value.is_default(); }) return !value.is_default();
      break;
  }
  PLANNER_CHECK(false, "omission rule that does not fit the field's type");
  return true;
}

// Writes the members of `record` into an object the caller has opened.
template <typename R, typename... F>
void write_members(json::Writer& w, const R& record, const std::tuple<F...>& fields) {
  std::apply(
      [&](const F&... f) {
        auto one = [&](const auto& field) {
          using Field = std::remove_cvref_t<decltype(field)>;
          const auto& value = record.*field.member;
          if (!is_written(field.written, value)) return;
          json::write_member<typename Field::codec>(w, field.name, value);
        };
        (one(f), ...);
      },
      fields);
}

// Writes `record` as an object of its members.
template <typename R, typename... F>
void write_record(json::Writer& w, const R& record, const std::tuple<F...>& fields) {
  w.begin_object();
  write_members(w, record, fields);
  w.end_object();
}

// The keys of a table with their needs, as the generic record reader takes them.
template <typename... F>
constexpr std::array<json::Field, sizeof...(F)> record_keys(const std::tuple<F...>& fields) {
  return std::apply(
      [](const F&... f) {
        return std::array<json::Field, sizeof...(F)>{json::Field{f.name.name(), f.need}...};
      },
      fields);
}

// Whether the names of a table are distinct (the record reader relies on it).
template <typename... F>
constexpr bool names_distinct(const std::tuple<F...>& fields) {
  const auto keys = record_keys(fields);
  for (std::size_t i = 0; i < keys.size(); ++i)
    for (std::size_t j = i + 1; j < keys.size(); ++j)
      if (keys[i].name == keys[j].name) return false;
  return true;
}

// Whether the names of a table are ASCII, which KeyName has checked to need no escaping: the
// record reader then matches keys in the source's chunk.
template <typename... F>
constexpr bool names_plain(const std::tuple<F...>& fields) {
  for (const json::Field& key : record_keys(fields))
    for (char c : key.name)
      if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Reads the value of field I of a table into its member of `record`.
template <std::size_t I, typename R, typename Fields>
json::ReadStatus read_field(json::Reader& r, R& record, const Fields& fields) {
  using Field = std::tuple_element_t<I, Fields>;
  return Field::codec::read(r, record.*std::get<I>(fields).member);
}

// Reads the value of field `index` of the table into its member of `record`: one call
// through a table of the fields' readers.
template <typename R, typename... F>
json::ReadStatus read_field_at(json::Reader& r, R& record, const std::tuple<F...>& fields, std::size_t index) {
  using Fields = std::tuple<F...>;
  using FieldReader = json::ReadStatus (*)(json::Reader&, R&, const Fields&);
  static constexpr auto kReaders = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<FieldReader, sizeof...(F)>{&read_field<I, R, Fields>...};
  }
  (std::index_sequence_for<F...>{});
  return kReaders[index](r, record, fields);
}

// The keys of table `Fields` (a static constexpr tuple), made once.
template <const auto& Fields>
inline constexpr auto kRecordKeys = record_keys(Fields);

// Reads `record` in object or array form by table `Fields`; keys that are missing keep the
// values `record` holds, so the caller starts from the record's defaults. `expected` is the
// record's text in errors ("struct Project"); keys the table does not name are skipped
// unless `unknown` says to refuse them.
template <const auto& Fields, typename R>
json::ReadStatus read_record(json::Reader& r, std::string_view expected, R& record,
                             json::UnknownKeys unknown = json::UnknownKeys::skip) {
  static_assert(names_distinct(Fields), "two fields of a table share a name");
  static_assert(names_plain(Fields), "a field name of a table is not ASCII");
  const json::RecordForm form{expected, kRecordKeys<Fields>, unknown, true};
  return json::read_record(r, form, [&](std::size_t index) { return read_field_at(r, record, Fields, index); });
}

// The position of the field named `key` in the table, or none.
template <typename... F>
std::optional<std::size_t> field_index(const std::tuple<F...>& fields, std::string_view key) {
  return std::apply(
      [&](const F&... f) -> std::optional<std::size_t> {
        std::size_t position = 0;
        for (std::string_view name : {f.name.name()...}) {
          if (name == key) return position;
          ++position;
        }
        return std::nullopt;
      },
      fields);
}

// read_record into `out` from the defaults of its type.
template <const auto& Fields, typename R>
json::ReadStatus read_fresh_record(json::Reader& r, std::string_view expected, R& out,
                                   json::UnknownKeys unknown = json::UnknownKeys::skip) {
  out = R{};
  return read_record<Fields>(r, expected, out, unknown);
}

// The table of record type R, specialised beside its codec:
//   static constexpr std::string_view expected = "struct Project";  // the text in errors
//   static constexpr auto fields = std::tuple{field(...), ...};
//   static constexpr json::UnknownKeys unknown = json::UnknownKeys::refuse;  // optional
template <typename R>
struct RecordTable;

// What reading R does with a key its table does not name: skipped unless the table says.
template <typename R>
constexpr json::UnknownKeys unknown_keys_of() {
  if constexpr (requires { RecordTable<R>::unknown; })
    return RecordTable<R>::unknown;
  else
    return json::UnknownKeys::skip;
}

// The codec of a record that its table describes completely: json::Codec<R> derives from it.
template <typename R>
struct TableCodec {
  static void write(json::Writer& w, const R& value) { write_record(w, value, RecordTable<R>::fields); }
  static json::ReadStatus read(json::Reader& r, R& out) {
    return read_fresh_record<RecordTable<R>::fields>(r, RecordTable<R>::expected, out, unknown_keys_of<R>());
  }
};

}  // namespace planner::plan_json
