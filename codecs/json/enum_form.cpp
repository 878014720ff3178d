/*
 * Reads enumerations in their two JSON forms and words the errors for them. read_enum looks at the
 * next token, matches the name against the form and, for a variant with content, hands the reader
 * to the caller's callback before checking the closing brace. read_unit_enum is a thin layer over
 * it, while read_enum_key handles names used as map keys, where no object form exists.
 */
#include "codecs/json/enum_form.h"

namespace planner::json {

namespace {

// Returns names.size() when nothing matches, so a caller must test for that before using the
// result as an index.
std::size_t find_name(std::span<const std::string_view> names, std::string_view name) {
  std::size_t index = 0;
  while (index < names.size() && names[index] != name) ++index;
  return index;
}

std::string_view kind_text(VariantKind kind) {
  switch (kind) {
    case VariantKind::newtype:
      return "newtype variant";
    case VariantKind::tuple:
      return "tuple variant";
    case VariantKind::structure:
      return "struct variant";
    // Shares the return after the switch, so that every path yields a text.
    case VariantKind::unit:
      break;
  }
  return "unit variant";
}

// Reads the variant name (the reader stands at its quotation mark); an unknown name is an
// error at the closing quotation mark.
ReadResult<std::size_t> read_variant_name(Reader& r, const EnumForm& form) {
  auto name = r.read_key_view();
  PLANNER_TRY(name);
  std::size_t index = 0;
  while (index < form.variants.size() && form.variants[index].name != *name) ++index;
  if (index == form.variants.size()) {
    // The list of names is gathered only on failure; a successful read allocates nothing for it
    // here.
    std::vector<std::string_view> names;
    for (const Variant& v : form.variants) names.push_back(v.name);
    return err(r.error(unknown_variant_message(*name, names)));
  }
  return index;
}

}  // namespace

std::string unknown_variant_message(std::string_view found, std::span<const std::string_view> names) {
  std::string out = "unknown variant `" + std::string(found) + "`, ";
  if (names.empty()) return out + "there are no variants";
  return out + "expected " + one_of(names);
}

// The index is not range-checked; pass one that read_enum returned or gave to its callback.
std::string tuple_variant_text(const EnumForm& form, std::size_t index) {
  return "tuple variant " + std::string(form.type_name) + "::" + std::string(form.variants[index].name);
}

std::string struct_variant_text(const EnumForm& form, std::size_t index) {
  return "struct variant " + std::string(form.type_name) + "::" + std::string(form.variants[index].name);
}

ReadResult<std::size_t> read_enum(Reader& r, const EnumForm& form, FunctionRef<ReadStatus(std::size_t)> read_content) {
  const int c = r.peek_token();
  if (c < 0) return err(r.error("EOF while parsing a value"));
  if (c == '"') {
    auto index = read_variant_name(r, form);
    PLANNER_TRY(index);
    const VariantKind kind = form.variants[*index].kind;
    // A bare name cannot carry content, so "Copy" for a newtype variant fails even though the name
    // is known.
    if (kind != VariantKind::unit) return err(r.error(invalid_type_message("unit variant", kind_text(kind))));
    return index;
  }
  if (c != '{') return err(r.error("expected value"));

  // Entered before the brace is consumed, and paired with leave_container below once the object
  // has closed.
  PLANNER_TRY(r.enter_container());
  r.bump();
  const int k = r.peek_token();
  if (k < 0) return err(r.error("EOF while parsing an object"));
  if (k == '}') return err(r.error("expected value"));
  if (k != '"') return err(r.error("key must be a string"));
  auto index = read_variant_name(r, form);
  PLANNER_TRY(index);
  PLANNER_TRY(r.read_colon());
  // A unit variant in object form takes null, as in {"High":null}, and read_content is not called
  // for it.
  if (form.variants[*index].kind == VariantKind::unit) {
    PLANNER_TRY(r.read_null());
  } else if (auto s = read_content(*index); !s.ok()) {
    return err(std::move(s).error());
  }
  const int end = r.peek_token();
  if (end < 0) return err(r.error("EOF while parsing an object"));
  // A comma lands here too: {"A":1,"B":2} is refused after the first member, since the object
  // holds exactly one.
  if (end != '}') return err(r.error("expected value"));
  r.bump();
  r.leave_container();
  return index;
}

ReadResult<std::size_t> read_unit_enum(Reader& r, std::span<const std::string_view> names) {
  std::vector<Variant> variants;
  variants.reserve(names.size());
  for (std::string_view name : names) variants.push_back(Variant{name, VariantKind::unit});
  // The form only views the vector, which therefore has to live until read_enum returns. The type
  // name may stay empty because only the tuple and struct variant texts use it.
  const EnumForm form{"", variants};
  // The callback exists to satisfy the signature; with all variants of kind unit it is never
  // reached.
  return read_enum(r, form, [](std::size_t) { return ok_status(); });
}

ReadResult<std::size_t> read_enum_key(Reader& r, std::span<const std::string_view> names) {
  auto key = r.read_key_view();
  PLANNER_TRY(key);
  const std::size_t index = find_name(names, *key);
  // Tested before returning, so a successful result is always a valid index into names.
  if (index == names.size()) return err(r.error_after_lookahead(unknown_variant_message(*key, names)));
  return index;
}

}  // namespace planner::json
