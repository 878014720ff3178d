#pragma once
// Reading values whose tag may come after them: the entries of an object or the elements of
// an array are held as parsed values, then read once the tag is known. An error found in a
// held value keeps its text and takes the position the outer reader has reached.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "codecs/json/enum_form.h"
#include "codecs/json/function_ref.h"
#include "codecs/json/record.h"
#include "codecs/json/value.h"
#include "codecs/plan/record_table.h"

namespace planner::json {

// Object entries in arrival order, or array elements in order.
struct Held {
  bool object = true;
  Object entries;
  Array elements;
};

// Reads `held` with `read` through a compact copy of it.
ReadStatus read_held_with(Reader& r, const Value& held, FunctionRef<ReadStatus(Reader&)> read);

template <typename T>
ReadStatus read_held_into(Reader& r, const Value& held, T& out) {
  return read_held_with(r, held, [&](Reader& inner) { return Codec<T>::read(inner, out); });
}

// An internally tagged enumeration: an object whose key `type` names the variant among the
// other keys, or an array whose first element is the name.
struct TaggedForm {
  std::string_view expected;  // "internally tagged enum Command"
  std::span<const std::string_view> names;
};

struct Tagged {
  std::size_t index = 0;
  Held held;
};

// Reads the tag and holds everything else. Errors: the invalid-type error expecting
// form.expected, "missing field `type`", "duplicate field `type`", "unknown variant",
// the invalid-type error expecting "variant identifier".
ReadResult<Tagged> read_internally_tagged(Reader& r, const TaggedForm& form);

// Reads the fields of `record` from held entries or elements by its table: unknown keys
// refused (a record without fields ignores them), every array position required.
template <typename R, typename... F>
ReadStatus read_held_record(Reader& r, const Held& held, std::string_view expected, R& record,
                            const std::tuple<F...>& fields) {
  constexpr std::size_t count = sizeof...(F);
  const auto keys = plan_json::record_keys(fields);
  auto read_field = [&](std::size_t index, const Value& value) -> ReadStatus {
    ReadStatus status = ok_status();
    if constexpr (count > 0) {
      std::size_t position = 0;
      std::apply(
          [&](const F&... f) {
            auto one = [&](const auto& field) {
              using Entry = std::remove_cvref_t<decltype(field)>;
              if (position++ != index) return;
              status = read_held_with(r, value,
                                      [&](Reader& inner) { return Entry::codec::read(inner, record.*field.member); });
            };
            (one(f), ...);
          },
          fields);
    }
    return status;
  };
  if (!held.object) {
    const std::size_t present = held.elements.size() < count ? held.elements.size() : count;
    for (std::size_t index = 0; index < present; ++index) PLANNER_TRY(read_field(index, held.elements[index]));
    if (held.elements.size() < count)
      return err(r.error(invalid_length_message(held.elements.size(), with_elements(expected, count))));
    if (held.elements.size() > count)
      return err(r.error(invalid_length_message(held.elements.size(), elements_in_sequence(count))));
    return ok_status();
  }
  if constexpr (count == 0) {
    return ok_status();
  } else {
    std::array<bool, count> seen{};
    for (const auto& [key, value] : held.entries) {
      const auto index = plan_json::field_index(fields, key);
      if (!index) return err(r.error("unknown field `" + key + "`, expected " + one_of(std::span<const Field>(keys))));
      if (seen[*index]) return err(r.error("duplicate field `" + key + "`"));
      seen[*index] = true;
      PLANNER_TRY(read_field(*index, value));
    }
    for (std::size_t index = 0; index < count; ++index)
      if (!seen[index] && keys[index].need == Need::required)
        return err(r.error("missing field `" + std::string(keys[index].name) + "`"));
    return ok_status();
  }
}

// The codec of an internally tagged std::variant whose alternatives have record tables;
// `Names` gives `form` (a TaggedForm) for the enumeration.
template <typename V, typename Names>
struct InternallyTaggedCodec {
  static void write(Writer& w, const V& value) {
    w.begin_object();
    w.key("type");
    w.string(Names::form.names[value.index()]);
    std::visit(
        [&](const auto& alternative) {
          using A = std::remove_cvref_t<decltype(alternative)>;
          if constexpr (std::tuple_size_v < decltype(plan_json::RecordTable<A>::fields) >> 0)
            plan_json::write_members(w, alternative, plan_json::RecordTable<A>::fields);
        },
        value);
    w.end_object();
  }

  static ReadStatus read(Reader& r, V& out) {
    auto tagged = read_internally_tagged(r, Names::form);
    PLANNER_TRY(tagged);
    return read_alternative(r, *tagged, out, std::make_index_sequence<std::variant_size_v<V>>{});
  }

 private:
  template <std::size_t... I>
  static ReadStatus read_alternative(Reader& r, const Tagged& tagged, V& out, std::index_sequence<I...>) {
    ReadStatus status = ok_status();
    auto one = [&]<std::size_t Index>(std::integral_constant<std::size_t, Index>) {
      if (tagged.index != Index) return;
      using A = std::variant_alternative_t<Index, V>;
      A alternative{};
      status = read_held_record(r, tagged.held, plan_json::RecordTable<A>::expected, alternative,
                                plan_json::RecordTable<A>::fields);
      if (status.ok()) out.template emplace<Index>(std::move(alternative));
    };
    (one(std::integral_constant<std::size_t, I>{}), ...);
    return status;
  }
};

}  // namespace planner::json
