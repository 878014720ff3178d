#pragma once
// The generic enumeration form. A variant without content is written as its name; one with
// content as an object with the single key that is its name, holding the content. A reader
// accepts a name (variants without content only) or that one-member object (null as the
// content of a variant without one). Names match byte for byte.
//
// An enumeration without content needs only its names, in declaration order, with the
// enumerators numbered 0, 1, ... in that order:
//   template <> struct EnumNames<Priority> {
//     static constexpr std::string_view names[] = {"High", "Normal", "Low"};
//   };
// It is then read and written by Codec and usable as a map key.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "codecs/json/function_ref.h"
#include "codecs/json/record.h"
#include "codecs/json/values.h"

namespace planner::json {

enum class VariantKind : unsigned char {
  unit,       // no content
  newtype,    // one value
  tuple,      // several values, as an array
  structure,  // named fields, as a record
};

struct Variant {
  std::string_view name;
  VariantKind kind = VariantKind::unit;
};

struct EnumForm {
  // The enumeration's name, for the texts of tuple and struct variants ("Request").
  std::string_view type_name;
  std::span<const Variant> variants;
};

// "unknown variant `x`, expected ..." listing `names` in declaration order.
std::string unknown_variant_message(std::string_view found, std::span<const std::string_view> names);

// Reads a name or a one-member object and returns the variant's index. For a variant with
// content read_content(index) is called with the reader at the content (after the colon).
// Errors: "expected value" (a number, boolean, null or array; an empty object or a second
// member), "unknown variant", "invalid type: unit variant, expected newtype variant" (and
// tuple/struct), "invalid type: ..., expected unit" for content of a variant without one,
// "key must be a string", "expected `:`", "EOF while parsing an object" or "... a value".
ReadResult<std::size_t> read_enum(Reader& r, const EnumForm& form, FunctionRef<ReadStatus(std::size_t)> read_content);

// read_enum for an enumeration whose variants all have no content.
ReadResult<std::size_t> read_unit_enum(Reader& r, std::span<const std::string_view> names);

// "tuple variant Request::Copy" / "struct variant MonthPattern::Weekday".
std::string tuple_variant_text(const EnumForm& form, std::size_t index);
std::string struct_variant_text(const EnumForm& form, std::size_t index);

// Reads the content of a tuple variant: an array of exactly `length` values.
template <typename F>
ReadStatus read_tuple_content(Reader& r, const EnumForm& form, std::size_t index, std::size_t length,
                              F&& read_element) {
  const std::string text = tuple_variant_text(form, index);
  const std::string length_text = text + " with " + std::to_string(length) + " elements";
  return read_fixed_array(r, text, length_text, length, std::forward<F>(read_element));
}

// Writes a variant without content: its name.
inline void write_unit_variant(Writer& w, std::string_view name) { w.string(name); }
// Opens the one-member object of a variant with content; write the content, then end_variant.
inline void begin_variant(Writer& w, std::string_view name) {
  w.begin_object();
  w.key(name);
}
inline void end_variant(Writer& w) { w.end_object(); }

// --- Enumerations without content, by their names ---

template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::names;
};

template <NamedEnum E>
std::string_view enum_name(E value) {
  const std::size_t index = static_cast<std::size_t>(value);
  PLANNER_CHECK(index < std::size(EnumNames<E>::names), "enumerator without a name");
  return EnumNames<E>::names[index];
}

// The variants of an enumeration without content, made once from its names.
template <NamedEnum E>
inline constexpr auto kUnitVariants = []<std::size_t... I>(std::index_sequence<I...>) {
  return std::array<Variant, sizeof...(I)>{Variant{EnumNames<E>::names[I]}...};
}
(std::make_index_sequence<std::size(EnumNames<E>::names)>{});

// The names of an enumeration without content, quoted once when the program is built.
template <NamedEnum E>
inline constexpr auto kQuotedNames = []<std::size_t... I>(std::index_sequence<I...>) {
  return std::array<PlainString, sizeof...(I)>{PlainString(EnumNames<E>::names[I])...};
}
(std::make_index_sequence<std::size(EnumNames<E>::names)>{});

template <NamedEnum E>
struct Codec<E> {
  static constexpr std::size_t room(E) { return PlainString::kBytes; }
  static char* write_at(char* at, E value) { return write_plain(at, quoted_name(value)); }
  static void write(Writer& w, E value) { w.string(quoted_name(value)); }
  static const PlainString& quoted_name(E value) {
    const std::size_t index = static_cast<std::size_t>(value);
    PLANNER_CHECK(index < kQuotedNames<E>.size(), "enumerator without a name");
    return kQuotedNames<E>[index];
  }
  static ReadStatus read(Reader& r, E& out) {
    auto index = read_enum(r, EnumForm{"", kUnitVariants<E>}, [](std::size_t) { return ok_status(); });
    PLANNER_TRY(index);
    out = static_cast<E>(*index);
    return ok_status();
  }
};

// Reads a map key that must be one of `names`: "unknown variant" when it is not.
ReadResult<std::size_t> read_enum_key(Reader& r, std::span<const std::string_view> names);

template <NamedEnum E>
struct MapKey<E> {
  static std::string text(E key) { return std::string(enum_name(key)); }
  static ReadStatus read(Reader& r, E& out) {
    auto index = read_enum_key(r, EnumNames<E>::names);
    PLANNER_TRY(index);
    out = static_cast<E>(*index);
    return ok_status();
  }
};

}  // namespace planner::json
