#pragma once
// The owner's messages as the bodies of frames: the compact JSON of a request, a reply or
// the start-up reply, and the decoding of one frame's bytes back into those values.
//
// A frame's value must be followed by nothing but white space up to the announced length,
// containers nest at most 127 deep, and a decoded value is dropped when the frame then
// proves short (an eof error: "EOF while parsing a value"). Reading frames from a
// descriptor is the owner pipe's (profile/owner_frames.h).

#include <cstdint>
#include <string>

#include "base/result.h"
#include "codecs/json/reader.h"
#include "codecs/json/source.h"
#include "codecs/owner/frame_encode_error.h"
#include "model/plan.h"
#include "protocol/marker.h"
#include "protocol/request.h"
#include "protocol/versioned.h"
#include "records/sync_status.h"

namespace planner {

// A frame's body, or why it could not be encoded.
using EncodedFrame = Result<std::string, FrameEncodeError>;

// The compact JSON of `request` (the frame's body; frame it with write_frame). Cannot fail.
std::string encode_request(const Request& request);

// The compact JSON of a reply, built in a buffer of 128 bytes initial capacity. None of
// today's value writers can fail.
EncodedFrame encode_reply(const OwnerReply<std::uint32_t>& reply);
EncodedFrame encode_reply(const OwnerReply<std::uint64_t>& reply);
EncodedFrame encode_reply(const OwnerReply<Unit>& reply);
EncodedFrame encode_reply(const OwnerReply<Plan>& reply);
EncodedFrame encode_reply(const OwnerReply<SyncStatus>& reply);
EncodedFrame encode_reply(const OwnerReply<SyncReview>& reply);
EncodedFrame encode_reply(const OwnerReply<QueryResult>& reply);
EncodedFrame encode_reply(const OwnerReply<CommandResult>& reply);
// An Ok reply holding a plan the caller keeps (the owner's current plan): the same text as
// encode_reply of an OwnerReply<Plan>, without copying the plan. Written into `buffer`
// (emptied first): a buffer kept from an earlier reply has its memory in place already.
EncodedFrame encode_plan_ref_reply(const Marker& marker, const Plan& plan, std::string buffer = {});
// {"Ok":null} or {"Err":...}: the one frame a starting owner writes on its standard output.
EncodedFrame encode_startup_reply(const StartupReply& reply);

// The value an Ok reply to a request of kind K carries:
//   Info u32; Wait u64; SyncNow, Resolve, Replace Unit; Desktop, SaveSnapshot, Copy,
//   Snapshot Plan; SyncStatus SyncStatus; Review SyncReview; Query QueryResult; Execute
//   CommandResult. read_framed_reply<ReplyValue<K>> reads the reply to such a request.
template <Request::Kind K>
struct ReplyValueOf;
template <Request::Kind K>
using ReplyValue = typename ReplyValueOf<K>::type;

#define PLANNER_REPLY_VALUE(KIND, TYPE)      \
  template <>                                \
  struct ReplyValueOf<Request::Kind::KIND> { \
    using type = TYPE;                       \
  };
PLANNER_REPLY_VALUE(Info, std::uint32_t)
PLANNER_REPLY_VALUE(Desktop, Plan)
PLANNER_REPLY_VALUE(Wait, std::uint64_t)
PLANNER_REPLY_VALUE(SaveSnapshot, Plan)
PLANNER_REPLY_VALUE(SyncStatus, SyncStatus)
PLANNER_REPLY_VALUE(Review, SyncReview)
PLANNER_REPLY_VALUE(SyncNow, Unit)
PLANNER_REPLY_VALUE(Resolve, Unit)
PLANNER_REPLY_VALUE(Copy, Plan)
PLANNER_REPLY_VALUE(Snapshot, Plan)
PLANNER_REPLY_VALUE(Query, QueryResult)
PLANNER_REPLY_VALUE(Execute, CommandResult)
PLANNER_REPLY_VALUE(Replace, Unit)
#undef PLANNER_REPLY_VALUE

// Decodes the value of one frame whose bytes `source` gives (it ends at the frame's end or
// where the stream closed first). Errors: the reader's, with the category of an input
// failure, a cut-short frame (eof) or a syntax or data error.
json::ReadResult<Request> decode_framed_request(json::FrameSource& source);
// The same for a reply whose Ok value is a T (the eight reply values, as read_framed_reply).
template <typename T>
json::ReadResult<OwnerReply<T>> decode_framed_reply(json::FrameSource& source);
json::ReadResult<StartupReply> decode_framed_startup_reply(json::FrameSource& source);

}  // namespace planner
