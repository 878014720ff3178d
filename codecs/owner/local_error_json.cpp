/*
 * Writes and reads LocalError as an enum in JSON, where the kind's name selects the shape of the
 * payload. One table, kVariants, serves both directions: the writer indexes it by kind, and the
 * reader gets back an index into it and casts that to a kind. The Conflict payload goes through a
 * small record with a field table, so it is read and written by the same table codec as other
 * records.
 */
#include "codecs/owner/local_error_json.h"

#include "codecs/commands/command_json.h"
#include "codecs/json/enum_form.h"
#include "codecs/owner/marker_json.h"
#include "codecs/plan/record_table.h"

namespace planner::json {

namespace {

using Kind = LocalError::Kind;

// In LocalError::Kind order.
constexpr Variant kVariants[] = {
    {"Command", VariantKind::newtype},     {"Conflict", VariantKind::structure},
    {"InvalidPlan", VariantKind::newtype}, {"ProfileLocked", VariantKind::unit},
    {"Storage", VariantKind::newtype},     {"ConfirmationPending", VariantKind::newtype},
    {"Unavailable", VariantKind::newtype}, {"UnknownOutcome", VariantKind::newtype},
};
// Gives read_enum the names and payload shapes to accept, so a change to kVariants changes what is
// read as well as what is written.
constexpr EnumForm kLocalErrorForm{"LocalError", kVariants};

// The payload of Conflict.
struct ConflictPayload {
  Marker current;
};

}  // namespace

}  // namespace planner::json

namespace planner::plan_json {

// Must come before the Codec<ConflictPayload> below, which builds on this table. The planner::json
// namespace is closed around it because RecordTable belongs to plan_json.
template <>
struct RecordTable<json::ConflictPayload> {
  static constexpr std::string_view expected = "struct variant LocalError::Conflict";
  static constexpr auto fields = std::tuple{field("current", &json::ConflictPayload::current, Need::required)};
};

}  // namespace planner::plan_json

namespace planner::json {

namespace {

// Builds the kinds whose payload is plain text. The default branch stands for UnknownOutcome, so a
// new text kind needs a case of its own or it would be read back as UnknownOutcome.
LocalError with_text(Kind kind, std::string text) {
  switch (kind) {
    case Kind::InvalidPlan:
      return LocalError::invalid_plan(std::move(text));
    case Kind::Storage:
      return LocalError::storage(std::move(text));
    case Kind::ConfirmationPending:
      return LocalError::confirmation_pending(std::move(text));
    case Kind::Unavailable:
      return LocalError::unavailable(std::move(text));
    default:
      return LocalError::unknown_outcome(std::move(text));
  }
}

}  // namespace

template <>
struct Codec<ConflictPayload> : plan_json::TableCodec<ConflictPayload> {};

void Codec<LocalError>::write(Writer& w, const LocalError& value) {
  // Relies on the table order: Storage, for example, is the fifth kind and must sit at index 4.
  const Variant& variant = kVariants[static_cast<std::size_t>(value.kind())];
  switch (value.kind()) {
    case Kind::ProfileLocked:
      // Returns at once, because no variant was opened and the end_variant at the bottom would
      // have nothing to close.
      write_unit_variant(w, variant.name);
      return;
    case Kind::Command:
      begin_variant(w, variant.name);
      write_value(w, value.command_error());
      break;
    case Kind::Conflict:
      begin_variant(w, variant.name);
      write_value(w, ConflictPayload{value.current()});
      break;
    default:
      begin_variant(w, variant.name);
      w.string(value.text());
      break;
  }
  end_variant(w);
}

// `out` is assigned only after a complete read, so a failed read leaves it as it was.
ReadStatus Codec<LocalError>::read(Reader& r, LocalError& out) {
  auto error = read_local_error(r);
  PLANNER_TRY(error);
  out = std::move(error).value();
  return ok_status();
}

ReadResult<LocalError> read_local_error(Reader& r) {
  std::optional<LocalError> result;
  auto index = read_enum(r, kLocalErrorForm, [&](std::size_t variant) -> ReadStatus {
    const auto kind = static_cast<Kind>(variant);
    if (kind == Kind::Command) {
      CommandError code{};
      PLANNER_TRY(read_into(r, code));
      result = LocalError::command(code);
    } else if (kind == Kind::Conflict) {
      ConflictPayload payload;
      PLANNER_TRY(read_into(r, payload));
      result = LocalError::conflict(payload.current);
    } else {
      std::string text;
      PLANNER_TRY(read_into(r, text));
      result = with_text(kind, std::move(text));
    }
    return ok_status();
  });
  PLANNER_TRY(index);
  // The callback sets a result for each payload it reads. Success without a result means that no
  // payload was read, which is the case of the unit variant ProfileLocked.
  if (!result) return LocalError::profile_locked();
  return std::move(*result);
}

}  // namespace planner::json
