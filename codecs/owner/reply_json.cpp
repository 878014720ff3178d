/*
 * Reads and writes the start-up reply and holds the member reader that other replies share. The
 * caller's callback takes the Ok content, an Err's error goes into an optional, and a filled
 * optional afterwards marks the reply as an Err.
 */
#include "codecs/owner/reply_json.h"

namespace planner::json {

ReadResult<std::size_t> read_reply_member(Reader& r, FunctionRef<ReadStatus()> read_ok,
                                          std::optional<LocalError>& error) {
  return read_enum(r, kReplyForm, [&](std::size_t index) -> ReadStatus {
    // Index 0 is Ok because kReplyVariants lists it first; anything else is Err.
    if (index == 0) return read_ok();
    auto local = read_local_error(r);
    PLANNER_TRY(local);
    error = std::move(local).value();
    return ok_status();
  });
}

ReadResult<StartupReply> read_startup_reply(Reader& r) {
  std::optional<LocalError> error;
  auto index = read_reply_member(
      r, [&]() { return r.read_null(); }, error);
  PLANNER_TRY(index);
  if (error) return StartupReply(err(std::move(*error)));
  return StartupReply(Unit{});
}

void Codec<StartupReply>::write(Writer& w, const StartupReply& reply) {
  begin_variant(w, reply.ok() ? "Ok" : "Err");
  if (reply.ok())
    w.null();
  else
    write_value(w, reply.error());
  end_variant(w);
}

ReadStatus Codec<StartupReply>::read(Reader& r, StartupReply& out) {
  auto reply = read_startup_reply(r);
  PLANNER_TRY(reply);
  out = std::move(reply).value();
  return ok_status();
}

}  // namespace planner::json
