/*
 * Turns the owner's requests and replies into compact JSON text and reads them back from a frame's
 * bytes. Each encoder reserves a string, points a compact json::Writer at it and leaves the
 * value's text to the JSON codecs; messages that carry a plan reserve an estimate of its size
 * instead of the small default. The decoders all go through decode_frame, which runs the value
 * reader it is given and then checks how the frame ended. A value read before those checks fail
 * never reaches the caller, because the status is tested before the value is returned.
 */
#include "codecs/owner/frames.h"

#include "codecs/commands/command_json.h"
#include "codecs/json/reader.h"
#include "codecs/json/source.h"
#include "codecs/owner/reply_json.h"
#include "codecs/owner/request_json.h"
#include "codecs/plan/plan_json.h"
#include "codecs/sync/sync_status_json.h"

namespace planner {

namespace {

constexpr std::size_t kReplyCapacity = 128;

// Room for the compact text of a plan, reserved before it is written: a plan's text runs to
// tens of megabytes, and a buffer that doubled its way there would copy it and touch fresh
// memory again at every step. Generous on purpose: room reserved and never written costs
// address space only.
std::size_t plan_text_room(const Plan& plan) {
  // A flat allowance per record for keys, numbers and punctuation; text of variable length is
  // added on top. One task with a 10-byte title, a 20-byte description and the tag "home" gives
  // 65536 + 1024 + 30 + 12 = 66602 bytes. The sum is only a reservation: a longer text still fits,
  // at the price of the string growing.
  constexpr std::size_t kPerRecord = 1024;
  std::size_t room = 64 * 1024;
  for (const Task& task : plan.tasks) {
    room += kPerRecord + task.title.size() + task.description.size();
    for (const std::string& tag : task.tags) room += tag.size() + 8;
    for (const ChecklistItem& item : task.checklist) room += item.title.size() + 64;
  }
  // These records count at the flat rate alone; the length of their text is not added.
  room += kPerRecord * (plan.projects.size() + plan.habits.size() + plan.reminders.size() + plan.board_columns.size());
  return room;
}

std::size_t request_room(const Request& request) {
  // Stays null for requests other than SaveSnapshot and Replace. Those, and a submission without a
  // plan, get the small default room.
  const PlanSubmission* submission = nullptr;
  if (const auto* save = std::get_if<Request::SaveSnapshot>(&request.payload)) submission = &save->submission;
  if (const auto* replace = std::get_if<Request::Replace>(&request.payload)) submission = &replace->submission;
  return submission && submission->plan ? plan_text_room(*submission->plan) : kReplyCapacity;
}

// The finished string converts to a successful EncodedFrame; no FrameEncodeError is produced on
// this path.
template <typename T>
EncodedFrame encode_compact(const T& value, std::size_t room = kReplyCapacity) {
  std::string out;
  out.reserve(room);
  json::Writer w(out, json::Layout::compact);
  json::write_value(w, value);
  return out;
}

// Decodes the frame's value with `read_value`, by the framing rules above.
json::ReadStatus decode_frame(json::FrameSource& source,
                              json::FunctionRef<json::ReadStatus(json::Reader&)> read_value) {
  json::Reader r(source);
  json::ReadStatus status = read_value(r);
  // Runs only after a good value, so the value reader's own error is the one reported. It refuses
  // anything but white space after the value.
  if (status.ok()) status = r.finish();
  // A complete value is not enough. If 20 bytes were announced and the stream closed after the 11
  // bytes of {"Ok":null}, the value parses and finish() passes, yet the frame was cut short and
  // must fail.
  if (status.ok() && source.ended_early()) status = err(r.error("EOF while parsing a value"));
  return status;
}

}  // namespace

std::string encode_request(const Request& request) {
  std::string out;
  out.reserve(request_room(request));
  json::Writer w(out, json::Layout::compact);
  json::write_value(w, request);
  return out;
}

EncodedFrame encode_reply(const OwnerReply<std::uint32_t>& reply) { return encode_compact(reply); }
EncodedFrame encode_reply(const OwnerReply<std::uint64_t>& reply) { return encode_compact(reply); }
EncodedFrame encode_reply(const OwnerReply<Unit>& reply) { return encode_compact(reply); }
EncodedFrame encode_reply(const OwnerReply<Plan>& reply) {
  // ok() is tested first because an error reply holds no plan to measure.
  return encode_compact(reply, reply.ok() ? plan_text_room(reply->value) : kReplyCapacity);
}
EncodedFrame encode_reply(const OwnerReply<SyncStatus>& reply) { return encode_compact(reply); }
EncodedFrame encode_reply(const OwnerReply<SyncReview>& reply) { return encode_compact(reply); }
EncodedFrame encode_reply(const OwnerReply<QueryResult>& reply) { return encode_compact(reply); }
EncodedFrame encode_reply(const OwnerReply<CommandResult>& reply) { return encode_compact(reply); }

EncodedFrame encode_plan_ref_reply(const Marker& marker, const Plan& plan, std::string buffer) {
  // Takes over the caller's allocation. Clearing drops the old text but keeps the capacity, so the
  // reserve below allocates only when this plan needs more room than the buffer already has.
  std::string out = std::move(buffer);
  out.clear();
  out.reserve(plan_text_room(plan));
  json::Writer w(out, json::Layout::compact);
  // The Ok wrapper is written by hand, since building an OwnerReply<Plan> would need a plan of its
  // own. It must keep matching what the OwnerReply codec writes, as decode_framed_reply<Plan>
  // reads both.
  json::begin_variant(w, "Ok");
  json::write_versioned(w, marker, plan);
  json::end_variant(w);
  return out;
}

EncodedFrame encode_startup_reply(const StartupReply& reply) { return encode_compact(reply); }

json::ReadResult<Request> decode_framed_request(json::FrameSource& source) {
  // A Request is filled in place; the reply decoders below use an optional because their readers
  // return a new value.
  Request request;
  auto status = decode_frame(source, [&](json::Reader& r) { return json::read_into(r, request); });
  PLANNER_TRY(status);
  return request;
}

template <typename T>
json::ReadResult<OwnerReply<T>> decode_framed_reply(json::FrameSource& source) {
  // Filled only when the reader succeeds. An ok status therefore means it holds a value, which
  // makes the dereference after PLANNER_TRY valid.
  std::optional<OwnerReply<T>> reply;
  auto status = decode_frame(source, [&](json::Reader& r) -> json::ReadStatus {
    auto read = json::read_owner_reply<T>(r);
    PLANNER_TRY(read);
    reply.emplace(std::move(read).value());
    return json::ok_status();
  });
  PLANNER_TRY(status);
  return std::move(*reply);
}

// The template's body is visible only in this source file, so callers link against these
// instantiations. A new reply value type needs a line here as well as its encode_reply overload.
template json::ReadResult<OwnerReply<std::uint32_t>> decode_framed_reply<std::uint32_t>(json::FrameSource&);
template json::ReadResult<OwnerReply<std::uint64_t>> decode_framed_reply<std::uint64_t>(json::FrameSource&);
template json::ReadResult<OwnerReply<Unit>> decode_framed_reply<Unit>(json::FrameSource&);
template json::ReadResult<OwnerReply<Plan>> decode_framed_reply<Plan>(json::FrameSource&);
template json::ReadResult<OwnerReply<SyncStatus>> decode_framed_reply<SyncStatus>(json::FrameSource&);
template json::ReadResult<OwnerReply<SyncReview>> decode_framed_reply<SyncReview>(json::FrameSource&);
template json::ReadResult<OwnerReply<QueryResult>> decode_framed_reply<QueryResult>(json::FrameSource&);
template json::ReadResult<OwnerReply<CommandResult>> decode_framed_reply<CommandResult>(json::FrameSource&);

json::ReadResult<StartupReply> decode_framed_startup_reply(json::FrameSource& source) {
  std::optional<StartupReply> reply;
  auto status = decode_frame(source, [&](json::Reader& r) -> json::ReadStatus {
    auto read = json::read_startup_reply(r);
    PLANNER_TRY(read);
    reply.emplace(std::move(read).value());
    return json::ok_status();
  });
  PLANNER_TRY(status);
  return std::move(*reply);
}

}  // namespace planner
