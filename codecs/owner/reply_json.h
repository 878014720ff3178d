#pragma once
// The owner's answers in JSON: an object with exactly one member, `Ok` or `Err`.
//   reply to a request  {"Ok":{"marker":MARKER,"value":VALUE}} or {"Err":LOCAL_ERROR}
//   start-up reply      {"Ok":null} or {"Err":LOCAL_ERROR}
//
// Refusals: a second member, an empty object, or a value that is neither a string nor an
// object: "expected value"; a bare "Ok" or "Err": "invalid type: unit variant, expected
// newtype variant"; another name: "unknown variant `x`, expected `Ok` or `Err`"; a key that is
// not a string: "key must be a string"; the end of the input: "EOF while parsing a value" /
// "... an object"; a start-up Ok holding anything but null: "invalid type: ..., expected
// unit"; the versioned value's and the local error's own errors.

#include "codecs/json/enum_form.h"
#include "codecs/json/values.h"
#include "codecs/owner/local_error_json.h"
#include "codecs/owner/versioned_json.h"
#include "protocol/versioned.h"

namespace planner::json {

inline constexpr Variant kReplyVariants[] = {{"Ok", VariantKind::newtype}, {"Err", VariantKind::newtype}};
inline constexpr EnumForm kReplyForm{"Result", kReplyVariants};

// Reads the one member: `read_ok` reads the content of Ok; an Err's error lands in `error`.
ReadResult<std::size_t> read_reply_member(Reader& r, FunctionRef<ReadStatus()> read_ok,
                                          std::optional<LocalError>& error);

// Reads a reply whose Ok holds a Versioned<T>.
template <typename T>
ReadResult<OwnerReply<T>> read_owner_reply(Reader& r) {
  Versioned<T> versioned{};
  std::optional<LocalError> error;
  auto index = read_reply_member(
      r, [&]() { return read_into(r, versioned); }, error);
  PLANNER_TRY(index);
  if (error) return OwnerReply<T>(err(std::move(*error)));
  return OwnerReply<T>(std::move(versioned));
}

// Reads a start-up reply.
ReadResult<StartupReply> read_startup_reply(Reader& r);

template <typename T>
struct Codec<Result<Versioned<T>, LocalError>> {
  static void write(Writer& w, const OwnerReply<T>& reply) {
    begin_variant(w, reply.ok() ? "Ok" : "Err");
    if (reply.ok())
      write_value(w, reply.value());
    else
      write_value(w, reply.error());
    end_variant(w);
  }
  static ReadStatus read(Reader& r, OwnerReply<T>& out) {
    auto reply = read_owner_reply<T>(r);
    PLANNER_TRY(reply);
    out = std::move(reply).value();
    return ok_status();
  }
};

template <>
struct Codec<StartupReply> {
  static void write(Writer& w, const StartupReply& reply);
  static ReadStatus read(Reader& r, StartupReply& out);
};

}  // namespace planner::json
