#pragma once
// Readers and writers of the value kinds every record is built from: unsigned integers of
// each width, booleans, texts, dates, times, date-times, optional values, lists, sorted sets,
// sorted maps (text, identifier, date and enumeration keys), pairs and fixed-length arrays.
//
// A type gets its JSON form by specialising Codec:
//   template <> struct Codec<Project> {
//     static void write(Writer& w, const Project& value);
//     static ReadStatus read(Reader& r, Project& out);
//   };
// and then works inside every container below. Enumerations without content need only an
// EnumNames specialisation (enum_form.h).

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/date.h"
#include "base/result.h"
#include "codecs/json/reader.h"
#include "codecs/json/writer.h"

namespace planner::json {

template <typename T, typename Enable = void>
struct Codec;

// Writes `value` by its type's codec.
template <typename T>
void write_value(Writer& w, const T& value) {
  Codec<T>::write(w, value);
}
// Writes one object member: the key, then the value by its type's codec.
template <typename T>
void write_field(Writer& w, std::string_view key, const T& value) {
  w.key(key);
  Codec<T>::write(w, value);
}
// A codec whose values are formatted straight into the writer's buffer: at most room(value)
// bytes, by write_at(at, value), which gives their end. A record writes a member of such a
// value whole, key and value at once.
template <typename C, typename T>
concept FormattedCodec = requires(char* at, const T& value) {
  { C::room(value) } -> std::convertible_to<std::size_t>;
  { C::write_at(at, value) } -> std::same_as<char*>;
};
// Writes `value` by formatted codec C.
template <typename C, typename T>
void write_formatted(Writer& w, const T& value) {
  w.formatted(C::room(value), [&](char* at) { return C::write_at(at, value); });
}
// Writes one object member under a key known when the program is built, by codec C: whole
// where C formats its values and this one is not too long.
template <typename C, typename T>
void write_member(Writer& w, const KeyName& name, const T& value) {
  if constexpr (FormattedCodec<C, T>) {
    const std::size_t room = C::room(value);
    if (room <= Writer::kMaxFormatted) {
      w.member(name, room, [&](char* at) { return C::write_at(at, value); });
      return;
    }
  }
  w.key(name);
  C::write(w, value);
}
// Reads into `out` by its type's codec; on error `out` may hold part of the value.
template <typename T>
ReadStatus read_into(Reader& r, T& out) {
  return Codec<T>::read(r, out);
}
// Reads a value by its type's codec.
template <typename T>
ReadResult<T> read_value(Reader& r) {
  T value{};
  auto status = Codec<T>::read(r, value);
  PLANNER_TRY(status);
  return value;
}

// --- Scalars ---

template <typename T>
struct UnsignedCodec {
  static constexpr std::size_t room(T) { return kMaxUnsignedSize; }
  static char* write_at(char* at, T value) { return write_unsigned(at, value); }
  static void write(Writer& w, T value) { w.unsigned_integer(value); }
  static ReadStatus read(Reader& r, T& out, std::string_view expected) {
    auto value = r.read_unsigned(static_cast<std::uint64_t>(static_cast<T>(-1)), expected);
    PLANNER_TRY(value);
    out = static_cast<T>(*value);
    return ok_status();
  }
};

template <>
struct Codec<std::uint8_t> : UnsignedCodec<std::uint8_t> {
  static ReadStatus read(Reader& r, std::uint8_t& out) { return UnsignedCodec<std::uint8_t>::read(r, out, "u8"); }
};
template <>
struct Codec<std::uint16_t> : UnsignedCodec<std::uint16_t> {
  static ReadStatus read(Reader& r, std::uint16_t& out) { return UnsignedCodec<std::uint16_t>::read(r, out, "u16"); }
};
template <>
struct Codec<std::uint32_t> : UnsignedCodec<std::uint32_t> {
  static ReadStatus read(Reader& r, std::uint32_t& out) { return UnsignedCodec<std::uint32_t>::read(r, out, "u32"); }
};
// Also record identifiers and machine-word indexes (std::size_t is this type here).
template <>
struct Codec<std::uint64_t> : UnsignedCodec<std::uint64_t> {
  static ReadStatus read(Reader& r, std::uint64_t& out) { return UnsignedCodec<std::uint64_t>::read(r, out, "u64"); }
};

template <>
struct Codec<bool> {
  static constexpr std::size_t room(bool) { return 5; }
  static char* write_at(char* at, bool v) { return write_boolean(at, v); }
  static void write(Writer& w, bool v) { w.boolean(v); }
  static ReadStatus read(Reader& r, bool& out);
};

template <>
struct Codec<std::string> {
  static std::size_t room(const std::string& v) { return quoted_room(v.size()); }
  static char* write_at(char* at, const std::string& v) { return write_quoted(at, v); }
  static void write(Writer& w, const std::string& v) { w.string(v); }
  static ReadStatus read(Reader& r, std::string& out);
};

// `null` ("unit").
template <>
struct Codec<Unit> {
  static void write(Writer& w, const Unit&) { w.null(); }
  static ReadStatus read(Reader& r, Unit&) { return r.read_null(); }
};

// Dates and times as strings of their text, which needs no escaping.
template <typename T>
struct DateTextCodec {
  static constexpr std::size_t room(const T&) { return T::kMaxTextSize + 2; }
  static char* write_at(char* at, const T& v) {
    *at++ = '"';
    at = v.write_text(at);
    *at++ = '"';
    return at;
  }
  static void write(Writer& w, const T& v) { write_formatted<DateTextCodec>(w, v); }
};

template <>
struct Codec<Date> : DateTextCodec<Date> {
  static ReadStatus read(Reader& r, Date& out);
};
template <>
struct Codec<TimeOfDay> : DateTextCodec<TimeOfDay> {
  static ReadStatus read(Reader& r, TimeOfDay& out);
};
template <>
struct Codec<DateTime> : DateTextCodec<DateTime> {
  static ReadStatus read(Reader& r, DateTime& out);
};

// --- Optional values: null means absent ---

template <typename T>
struct Codec<std::optional<T>> {
  static std::size_t room(const std::optional<T>& v) requires FormattedCodec<Codec<T>, T> {
    return v ? Codec<T>::room(*v) : 4;
  }
  static char* write_at(char* at, const std::optional<T>& v) requires FormattedCodec<Codec<T>, T> {
    return v ? Codec<T>::write_at(at, *v) : write_null(at);
  }
  static void write(Writer& w, const std::optional<T>& v) {
    if (v)
      Codec<T>::write(w, *v);
    else
      w.null();
  }
  static ReadStatus read(Reader& r, std::optional<T>& out) {
    auto is_null = r.read_null_if_present();
    PLANNER_TRY(is_null);
    if (*is_null) {
      out.reset();
      return ok_status();
    }
    out.emplace();
    return Codec<T>::read(r, *out);
  }
};

// --- Arrays ---

// Reads an array element by element: read_element(index) reads each one.
template <typename F>
ReadStatus read_array(Reader& r, std::string_view expected, F&& read_element) {
  PLANNER_TRY(r.begin_array(expected));
  for (std::size_t index = 0;; ++index) {
    auto more = r.next_element();
    PLANNER_TRY(more);
    if (!*more) return ok_status();
    PLANNER_TRY(read_element(index));
  }
}

// Reads an array of exactly `length` elements. Too few: the invalid-length error for the count
// read, expecting `length_expected`; too many: "trailing characters" at the extra element.
template <typename F>
ReadStatus read_fixed_array(Reader& r, std::string_view expected, std::string_view length_expected, std::size_t length,
                            F&& read_element) {
  PLANNER_TRY(r.begin_array(expected));
  for (std::size_t index = 0; index < length; ++index) {
    auto more = r.next_element();
    PLANNER_TRY(more);
    if (!*more) return err(r.error(invalid_length_message(index, length_expected)));
    PLANNER_TRY(read_element(index));
  }
  return r.end_fixed_array();
}

template <typename T>
struct Codec<std::vector<T>> {
  static void write(Writer& w, const std::vector<T>& v) {
    w.begin_array();
    for (const T& element : v) Codec<T>::write(w, element);
    w.end_array();
  }
  static ReadStatus read(Reader& r, std::vector<T>& out) {
    out.clear();
    return read_array(r, "a sequence", [&](std::size_t index) {
      // Most lists are short (tags, checklists): room for four at once spares the regrowths
      // by one, two and four.
      if (index == 0) out.reserve(4);
      out.emplace_back();
      return Codec<T>::read(r, out.back());
    });
  }
};

template <typename T>
struct Codec<std::set<T>> {
  static void write(Writer& w, const std::set<T>& v) {
    w.begin_array();
    for (const T& element : v) Codec<T>::write(w, element);
    w.end_array();
  }
  static ReadStatus read(Reader& r, std::set<T>& out) {
    out.clear();
    return read_array(r, "a sequence", [&](std::size_t) -> ReadStatus {
      T element{};
      PLANNER_TRY(Codec<T>::read(r, element));
      out.insert(std::move(element));
      return ok_status();
    });
  }
};

template <typename A, typename B>
struct Codec<std::pair<A, B>> {
  static void write(Writer& w, const std::pair<A, B>& v) {
    w.begin_array();
    Codec<A>::write(w, v.first);
    Codec<B>::write(w, v.second);
    w.end_array();
  }
  static ReadStatus read(Reader& r, std::pair<A, B>& out) {
    return read_fixed_array(r, "a tuple of size 2", "a tuple of size 2", 2, [&](std::size_t index) {
      return index == 0 ? Codec<A>::read(r, out.first) : Codec<B>::read(r, out.second);
    });
  }
};

// "an array of length N"
std::string array_length_text(std::size_t length);

template <typename T, std::size_t N>
struct Codec<std::array<T, N>> {
  static void write(Writer& w, const std::array<T, N>& v) {
    w.begin_array();
    for (const T& element : v) Codec<T>::write(w, element);
    w.end_array();
  }
  static ReadStatus read(Reader& r, std::array<T, N>& out) {
    const std::string text = array_length_text(N);
    return read_fixed_array(r, text, text, N, [&](std::size_t index) { return Codec<T>::read(r, out[index]); });
  }
};

// --- Maps ---

// The text form of a map key. Specialised for texts, identifiers and dates here, and for
// enumerations with EnumNames in enum_form.h. read() runs with the reader at the key's
// quotation mark, before the colon.
template <typename K, typename Enable = void>
struct MapKey;

template <>
struct MapKey<std::string> {
  static std::string text(const std::string& key) { return key; }
  static ReadStatus read(Reader& r, std::string& out);
};
template <>
struct MapKey<std::uint64_t> {
  static std::string text(std::uint64_t key) { return std::to_string(key); }
  static ReadStatus read(Reader& r, std::uint64_t& out);
};
template <>
struct MapKey<Date> {
  static std::string text(const Date& key) { return key.to_string(); }
  static ReadStatus read(Reader& r, Date& out);
};

// Reads an object member by member: read_member() is called with the reader at each key's
// quotation mark and must read the key, the colon and the value.
template <typename F>
ReadStatus read_object(Reader& r, std::string_view expected, F&& read_member) {
  PLANNER_TRY(r.begin_object(expected));
  for (;;) {
    auto more = r.next_member();
    PLANNER_TRY(more);
    if (!*more) return ok_status();
    PLANNER_TRY(read_member());
  }
}

template <typename K, typename V>
struct Codec<std::map<K, V>> {
  static void write(Writer& w, const std::map<K, V>& v) {
    w.begin_object();
    for (const auto& [key, value] : v) {
      w.key(MapKey<K>::text(key));
      Codec<V>::write(w, value);
    }
    w.end_object();
  }
  static ReadStatus read(Reader& r, std::map<K, V>& out) {
    out.clear();
    return read_object(r, "a map", [&]() -> ReadStatus {
      K key{};
      PLANNER_TRY(MapKey<K>::read(r, key));
      PLANNER_TRY(r.read_colon());
      V value{};
      PLANNER_TRY(Codec<V>::read(r, value));
      out.insert_or_assign(std::move(key), std::move(value));
      return ok_status();
    });
  }
};

}  // namespace planner::json
