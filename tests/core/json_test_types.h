/*
 * Pairs plain structs with the Codec specialisations through which the engine writes and reads
 * them. Reading is driven by constant tables that give names, needs and variant kinds, while
 * writing spells the same names out again, so a renamed key must change in both places. Order
 * carries meaning: a field's position selects the variable it is read into, and a variant's index
 * selects the alternative. The structs live in the testing namespace, but the specialisations must
 * stand in planner::json, where their templates belong.
 */
#pragma once
// Small records and enumerations in the shapes the planner's own types have, for the engine's
// tests: a record that skips unknown keys, one that refuses them, enumerations without
// content, with one value, with named fields and with several values.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "codecs/json/enum_form.h"
#include "codecs/json/record.h"

namespace planner::json::testing {

struct Folder {
  std::uint64_t id = 0;
  std::string name;
  std::optional<std::string> description;
  std::optional<std::uint64_t> parent;
  bool operator==(const Folder&) const = default;
};

struct Strict {
  std::uint32_t a = 0;
  std::string b;
  bool operator==(const Strict&) const = default;
};

// The order must match EnumNames<Level>::names further down.
enum class Level { High, Normal, Low };

// Never | Count(u32) | Until(date)
struct Ending {
  // The enumerators keep the order of kEndingVariants, because the reader casts the variant's
  // index straight to Kind.
  enum class Kind { Never, Count, Until } kind = Kind::Never;
  // Meaningful for Count only, as until is for Until. Equality still compares both, so a leftover
  // in the unused one makes two values differ.
  std::uint32_t count = 0;
  Date until;
  bool operator==(const Ending&) const = default;
};

// Day(u32) | Weekday { week, weekday }
struct Pattern {
  // Selects the alternative: false means day is used, true means week and weekday_number.
  bool weekday = false;
  std::uint32_t day = 0;
  std::uint32_t week = 0;
  std::uint32_t weekday_number = 0;
  bool operator==(const Pattern&) const = default;
};

// Ping | Copy(u32, u32, u32, u32)
struct Call {
  bool copy = false;
  std::array<std::uint32_t, 4> values{};
  bool operator==(const Call&) const = default;
};

}  // namespace planner::json::testing

namespace planner::json {

namespace test_forms {
// A field given by name alone is required, as the reader tests show for a Folder without a name.
inline constexpr Field kFolderFields[] = {
    {"id"}, {"name"}, {"description", Need::optional}, {"parent", Need::optional}};
inline constexpr RecordForm kFolder{"struct Folder", kFolderFields, UnknownKeys::skip};
inline constexpr Field kStrictFields[] = {{"a"}, {"b"}};
inline constexpr RecordForm kStrict{"struct Strict", kStrictFields, UnknownKeys::refuse};
inline constexpr Variant kEndingVariants[] = {
    {"Never"}, {"Count", VariantKind::newtype}, {"Until", VariantKind::newtype}};
inline constexpr EnumForm kEnding{"Ending", kEndingVariants};
inline constexpr Variant kPatternVariants[] = {{"Day", VariantKind::newtype}, {"Weekday", VariantKind::structure}};
inline constexpr EnumForm kPattern{"Pattern", kPatternVariants};
inline constexpr Field kWeekdayFields[] = {{"week"}, {"weekday"}};
inline constexpr Variant kCallVariants[] = {{"Ping"}, {"Copy", VariantKind::tuple}};
inline constexpr EnumForm kCall{"Call", kCallVariants};
}  // namespace test_forms

template <>
struct Codec<testing::Folder> {
  static void write(Writer& w, const testing::Folder& v) {
    w.begin_object();
    write_field(w, "id", v.id);
    write_field(w, "name", v.name);
    write_field(w, "description", v.description);
    write_field(w, "parent", v.parent);
    w.end_object();
  }
  static ReadStatus read(Reader& r, testing::Folder& out) {
    // The variables follow the order of kFolderFields; description, for example, is third in both.
    // A swap of two with the same type would compile and mix up their values.
    return read_record_fields(r, test_forms::kFolder, out.id, out.name, out.description, out.parent);
  }
};

template <>
struct Codec<testing::Strict> {
  static void write(Writer& w, const testing::Strict& v) {
    w.begin_object();
    write_field(w, "a", v.a);
    write_field(w, "b", v.b);
    w.end_object();
  }
  static ReadStatus read(Reader& r, testing::Strict& out) {
    return read_record_fields(r, test_forms::kStrict, out.a, out.b);
  }
};

template <>
struct EnumNames<testing::Level> {
  // Indexed by enumerator. This specialisation is all that Level defines here, with no Codec of
  // its own; it reads both "High" and {"High":null}.
  static constexpr std::string_view names[] = {"High", "Normal", "Low"};
};

template <>
struct Codec<testing::Ending> {
  using Kind = testing::Ending::Kind;
  static void write(Writer& w, const testing::Ending& v) {
    switch (v.kind) {
      case Kind::Never:
        write_unit_variant(w, "Never");
        return;
      case Kind::Count:
        begin_variant(w, "Count");
        write_value(w, v.count);
        end_variant(w);
        return;
      case Kind::Until:
        begin_variant(w, "Until");
        write_value(w, v.until);
        end_variant(w);
        return;
    }
  }
  static ReadStatus read(Reader& r, testing::Ending& out) {
    // Index 1 is Count, and other content goes to until. A further variant with content would need
    // its own branch here.
    auto index = read_enum(r, test_forms::kEnding,
                           [&](std::size_t i) { return i == 1 ? read_into(r, out.count) : read_into(r, out.until); });
    PLANNER_TRY(index);
    // Set only once read_enum has succeeded; index 1, for example, becomes Kind::Count.
    out.kind = static_cast<Kind>(*index);
    return ok_status();
  }
};

template <>
struct Codec<testing::Pattern> {
  static void write(Writer& w, const testing::Pattern& v) {
    if (!v.weekday) {
      begin_variant(w, "Day");
      write_value(w, v.day);
      end_variant(w);
      return;
    }
    begin_variant(w, "Weekday");
    w.begin_object();
    write_field(w, "week", v.week);
    // The key is "weekday", but the member of that name is the flag, so the number comes from
    // weekday_number.
    write_field(w, "weekday", v.weekday_number);
    w.end_object();
    end_variant(w);
  }
  static ReadStatus read(Reader& r, testing::Pattern& out) {
    // Held in a named string so that the text outlives the form built from it on the next line; a
    // temporary would be gone by the time the record is read.
    const std::string weekday_text = struct_variant_text(test_forms::kPattern, 1);
    const RecordForm weekday{weekday_text, test_forms::kWeekdayFields, UnknownKeys::skip};
    auto index = read_enum(r, test_forms::kPattern, [&](std::size_t i) {
      return i == 0 ? read_into(r, out.day) : read_record_fields(r, weekday, out.week, out.weekday_number);
    });
    PLANNER_TRY(index);
    out.weekday = *index == 1;
    return ok_status();
  }
};

template <>
struct Codec<testing::Call> {
  static void write(Writer& w, const testing::Call& v) {
    if (!v.copy) {
      write_unit_variant(w, "Ping");
      return;
    }
    begin_variant(w, "Copy");
    w.begin_array();
    for (std::uint32_t x : v.values) write_value(w, x);
    w.end_array();
    end_variant(w);
  }
  static ReadStatus read(Reader& r, testing::Call& out) {
    auto index = read_enum(r, test_forms::kCall, [&](std::size_t i) {
      // The 4 must equal the size of out.values, since k indexes that array directly.
      return read_tuple_content(r, test_forms::kCall, i, 4, [&](std::size_t k) { return read_into(r, out.values[k]); });
    });
    PLANNER_TRY(index);
    out.copy = *index == 1;
    return ok_status();
  }
};

}  // namespace planner::json
