/*
 * Turns requests into JSON and back through one table of names. The index of a name in that table
 * is also the index of the payload alternative and the Kind, and both directions rest on this: the
 * writer looks the name up by payload index, the reader builds the alternative at the name's
 * index. Two visitors then handle the content, one filling the fresh payload in place and the
 * other writing it. Array payloads have no member names, so reader and writer must agree on the
 * position of every element.
 */
#include "codecs/owner/request_json.h"

#include <array>
#include <utility>

#include "codecs/commands/command_json.h"
#include "codecs/json/enum_form.h"
#include "codecs/owner/changes_json.h"
#include "codecs/owner/marker_json.h"
#include "codecs/plan/plan_json.h"
#include "codecs/sync/issue_json.h"

namespace planner::json {

namespace {

using Kind = Request::Kind;

// In Request::Kind order.
constexpr Variant kVariants[] = {
    {"Info", VariantKind::unit},          {"Desktop", VariantKind::unit},    {"Wait", VariantKind::newtype},
    {"SaveSnapshot", VariantKind::tuple}, {"SyncStatus", VariantKind::unit}, {"Review", VariantKind::newtype},
    {"SyncNow", VariantKind::unit},       {"Resolve", VariantKind::tuple},   {"Copy", VariantKind::tuple},
    {"Snapshot", VariantKind::unit},      {"Query", VariantKind::tuple},     {"Execute", VariantKind::tuple},
    {"Replace", VariantKind::tuple},
};
// Checks the count only. The order has to match the alternatives as well, or a name would select
// another request's payload.
static_assert(std::size(kVariants) == std::variant_size_v<Request::Payload>);
constexpr EnumForm kRequestForm{"Request", kVariants};

// A payload holding the default value of alternative `index`.
template <std::size_t... I>
Request::Payload payload_at(std::size_t index, std::index_sequence<I...>) {
  // std::in_place_index needs an index known at compile time, so this makes one function for each
  // alternative and picks one at run time: index 2, "Wait", calls the third. The index must be
  // below the number of alternatives, as the lookup is not range-checked.
  static constexpr std::array<Request::Payload (*)(), sizeof...(I)> kMake = {
      +[]() { return Request::Payload(std::in_place_index<I>); }...};
  return kMake[index]();
}

// "tuple variant Request::Copy with 4 elements": the expectation of both the type and the
// length errors of an array payload.
std::string tuple_text(std::size_t index, std::size_t length) {
  return tuple_variant_text(kRequestForm, index) + " with " + std::to_string(length) + " elements";
}

template <typename F>
ReadStatus read_tuple(Reader& r, Kind kind, std::size_t length, F&& read_element) {
  const std::string text = tuple_text(static_cast<std::size_t>(kind), length);
  return read_fixed_array(r, text, text, length, std::forward<F>(read_element));
}

ReadStatus read_submission(Reader& r, Kind kind, PlanSubmission& out) {
  return read_tuple(r, kind, 2, [&](std::size_t index) -> ReadStatus {
    if (index == 0) return read_into(r, out.marker);
    // The submission holds its plan through a pointer, hence the boxed form.
    auto plan = plan_json::deserialize_plan_boxed(r);
    PLANNER_TRY(plan);
    out.plan = std::move(plan).value();
    return ok_status();
  });
}

ReadStatus read_choice(Reader& r, Kind kind, PairChoice& out) {
  // Same order as write_choice. The default case is position 3, the last of the four.
  return read_tuple(r, kind, 4, [&](std::size_t index) -> ReadStatus {
    switch (index) {
      case 0:
        return read_into(r, out.origin);
      case 1:
        return read_into(r, out.index);
      case 2:
        return read_into(r, out.pair_id);
      default:
        return read_into(r, out.resolution);
    }
  });
}

// A query or command, then the caller's date.
template <typename T>
ReadStatus read_dated(Reader& r, Kind kind, T& first, Date& today) {
  return read_tuple(r, kind, 2,
                    [&](std::size_t index) { return index == 0 ? read_into(r, first) : read_into(r, today); });
}

// Fills the payload that read has just built. The exact overloads win over the template, so a new
// request with content needs its own overload, or the template would take it and read nothing.
// `kind` serves to name the variant in the array errors.
struct PayloadReader {
  Reader& r;
  Kind kind;
  ReadStatus operator()(Request::Wait& p) const { return read_into(r, p.changes); }
  ReadStatus operator()(Request::SaveSnapshot& p) const { return read_submission(r, kind, p.submission); }
  ReadStatus operator()(Request::Review& p) const { return read_into(r, p.pair); }
  ReadStatus operator()(Request::Resolve& p) const { return read_choice(r, kind, p.choice); }
  ReadStatus operator()(Request::Copy& p) const { return read_choice(r, kind, p.choice); }
  ReadStatus operator()(Request::QueryOn& p) const { return read_dated(r, kind, p.query, p.today); }
  ReadStatus operator()(Request::ExecuteOn& p) const { return read_dated(r, kind, p.command, p.today); }
  ReadStatus operator()(Request::Replace& p) const { return read_submission(r, kind, p.submission); }
  // Requests without payload: read_enum reads their null itself.
  template <typename Unitary>
  ReadStatus operator()(Unitary&) const {
    return ok_status();
  }
};

void write_submission(Writer& w, const PlanSubmission& submission) {
  // Must hold before the dereference below; a null plan has no written form.
  PLANNER_CHECK(submission.plan != nullptr, "a submitted plan is set");
  w.begin_array();
  write_value(w, submission.marker);
  write_value(w, *submission.plan);
  w.end_array();
}

void write_choice(Writer& w, const PairChoice& choice) {
  w.begin_array();
  write_value(w, choice.origin);
  write_value(w, choice.index);
  write_value(w, choice.pair_id);
  write_value(w, choice.resolution);
  w.end_array();
}

template <typename T>
void write_dated(Writer& w, const T& first, const Date& today) {
  w.begin_array();
  write_value(w, first);
  write_value(w, today);
  w.end_array();
}

struct PayloadWriter {
  Writer& w;
  void operator()(const Request::Wait& p) const { write_value(w, p.changes); }
  void operator()(const Request::SaveSnapshot& p) const { write_submission(w, p.submission); }
  void operator()(const Request::Review& p) const { write_value(w, p.pair); }
  void operator()(const Request::Resolve& p) const { write_choice(w, p.choice); }
  void operator()(const Request::Copy& p) const { write_choice(w, p.choice); }
  void operator()(const Request::QueryOn& p) const { write_dated(w, p.query, p.today); }
  void operator()(const Request::ExecuteOn& p) const { write_dated(w, p.command, p.today); }
  void operator()(const Request::Replace& p) const { write_submission(w, p.submission); }
  // std::visit must be able to call the visitor for every alternative, although write returns
  // before the visit for requests without payload.
  template <typename Unitary>
  void operator()(const Unitary&) const {}
};

}  // namespace

void Codec<Request>::write(Writer& w, const Request& value) {
  const Variant& variant = kVariants[value.payload.index()];
  if (variant.kind == VariantKind::unit) {
    write_unit_variant(w, variant.name);
    return;
  }
  begin_variant(w, variant.name);
  std::visit(PayloadWriter{w}, value.payload);
  end_variant(w);
}

ReadStatus Codec<Request>::read(Reader& r, Request& out) {
  constexpr auto kAlternatives = std::make_index_sequence<std::variant_size_v<Request::Payload>>{};
  auto index = read_enum(r, kRequestForm, [&](std::size_t variant) -> ReadStatus {
    // The alternative is set before its content is read, so that std::visit passes the right type
    // to the reader; a later error may leave it partly filled.
    out.payload = payload_at(variant, kAlternatives);
    return std::visit(PayloadReader{r, static_cast<Kind>(variant)}, out.payload);
  });
  PLANNER_TRY(index);
  // Sets the payload of a bare name such as "Info" here, so that it does not depend on the
  // callback having run; out could otherwise keep the payload it had before.
  if (kVariants[*index].kind == VariantKind::unit) out.payload = payload_at(*index, kAlternatives);
  return ok_status();
}

}  // namespace planner::json
