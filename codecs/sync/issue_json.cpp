/*
 * Converts issues to and from JSON by two routes: the codec works directly on a reader or writer,
 * while `issue_from_buffered` starts from a value already parsed. `Http` is the one kind with
 * content, its status, and both routes treat it apart from the rest. The buffered route builds its
 * own error messages, since no reader is there to do so.
 */
#include "codecs/sync/issue_json.h"

#include <variant>

namespace planner::json {

namespace {

// The position here is the index that `read` casts to `IssueKind`, so the order must be that of
// the enum; `Http`, at index 4, has to be the enumerator with value 4. Swapping two names would
// turn one problem into another without an error.
constexpr Variant kIssueVariants[] = {
    {"Config"},   {"Credentials"},   {"Certificates"}, {"Network"}, {"Http", VariantKind::newtype},
    {"Protocol"}, {"LocalSnapshot"}, {"Storage"},      {"Random"},
};
constexpr EnumForm kIssueForm{"Issue", kIssueVariants};

}  // namespace

void Codec<Issue>::write(Writer& w, const Issue& value) {
  if (value.kind != IssueKind::Http) {
    write_unit_variant(w, issue_kind_name(value.kind));
    return;
  }
  begin_variant(w, issue_kind_name(IssueKind::Http));
  w.unsigned_integer(value.http_status);
  end_variant(w);
}

ReadStatus Codec<Issue>::read(Reader& r, Issue& out) {
  std::uint16_t status = 0;
  // The lambda reads the content of a variant that has some; for the others `status` stays 0 and
  // is not used below.
  auto index = read_enum(r, kIssueForm, [&](std::size_t) { return read_into(r, status); });
  PLANNER_TRY(index);
  const auto kind = static_cast<IssueKind>(*index);
  out = kind == IssueKind::Http ? Issue::http(status) : Issue::of(kind);
  return ok_status();
}

}  // namespace planner::json

namespace planner::sync_json {

namespace {

// How a buffered value is named in type errors.
std::string describe(const json::Value& value) {
  struct Describe {
    std::string operator()(std::nullptr_t) const { return "null"; }
    std::string operator()(bool b) const { return std::string("boolean `") + (b ? "true" : "false") + "`"; }
    std::string operator()(const json::Number& n) const { return json::describe_number(n); }
    std::string operator()(const std::string& s) const { return "string " + json::quoted_for_display(s); }
    std::string operator()(const json::Array&) const { return "sequence"; }
    std::string operator()(const json::Object&) const { return "map"; }
  };
  return std::visit(Describe{}, value.data);
}

// A null `content` pointer means a bare name, which is not the same as a JSON null: `"Http"` fails
// as a unit variant, `{"Http": null}` because null is no u16.
Result<Issue, std::string> issue_of_kind(std::string_view name, const json::Value* content) {
  const auto kind = issue_kind_from_name(name);
  if (!kind) return err(json::unknown_variant_message(name, kIssueKindNames));
  if (*kind != IssueKind::Http) {
    if (content && !std::holds_alternative<std::nullptr_t>(content->data))
      return err(json::invalid_type_message(describe(*content), "unit"));
    return Issue::of(*kind);
  }
  if (!content) return err(json::invalid_type_message("unit variant", "newtype variant"));
  const auto* number = std::get_if<json::Number>(&content->data);
  if (!number) return err(json::invalid_type_message(describe(*content), "u16"));
  if (number->kind == json::Number::Kind::floating) return err(json::invalid_type_message(describe(*content), "u16"));
  // The sign is tested first, so `u` is read only for a non-negative integer. 65535 passes, while
  // 65536 is an invalid value.
  if (number->kind == json::Number::Kind::negative_integer || number->u > 0xffff)
    return err(json::invalid_value_message(describe(*content), "u16"));
  return Issue::http(static_cast<std::uint16_t>(number->u));
}

}  // namespace

Result<Issue, std::string> issue_from_buffered(const json::Value& value) {
  if (const auto* name = std::get_if<std::string>(&value.data)) return issue_of_kind(*name, nullptr);
  if (const auto* object = std::get_if<json::Object>(&value.data)) {
    // Has to come before `front()`, which must not be called on an empty object.
    if (object->size() != 1) return err(json::invalid_value_message("map", "map with a single key"));
    return issue_of_kind(object->front().first, &object->front().second);
  }
  return err(json::invalid_type_message(describe(value), "string or map"));
}

}  // namespace planner::sync_json
