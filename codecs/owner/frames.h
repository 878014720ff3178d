#pragma once
// The owner's messages as frames on a connected socket or a pipe: the compact JSON of a
// request, a reply or the start-up reply, and the readers that decode one frame (an 8-byte
// little-endian length, then that many bytes of JSON) straight from the file descriptor.
//
// Decoding a frame streams through one 8192-byte buffer and never reads past the frame. The
// value must be followed by nothing but white space up to the announced length, containers
// nest at most 127 deep, and a decoded value is dropped when the frame then proves short.
// Failures are IoErrors:
//   - UnexpectedEof: fewer than 8 length bytes ("failed to fill whole buffer"); a frame or a
//     stream that ends inside the value, or before the announced length arrived, even after
//     a complete value (text: the reader's "EOF while parsing ... at line L column C");
//   - InvalidData: every other syntax or data error, with the reader's description and its
//     line and column as the text ("trailing characters at line 1 column 9");
//   - the stream's own read error, with its own kind (from the system's error number).

#include <cstdint>
#include <string>

#include "base/result.h"
#include "local/posix/io_error.h"
#include "local/protocol/marker.h"
#include "local/protocol/request.h"
#include "local/protocol/versioned.h"
#include "model/plan.h"
#include "sync/records/sync_status.h"

namespace planner {

// The compact JSON of `request` (the frame's body; frame it with write_frame). Cannot fail.
std::string encode_request(const Request& request);

// The compact JSON of a reply, built in a buffer of 128 bytes initial capacity. The error
// is a writer's failure (kind Other); none of today's writers can fail.
Result<std::string, IoError> encode_reply(const OwnerReply<std::uint32_t>& reply);
Result<std::string, IoError> encode_reply(const OwnerReply<std::uint64_t>& reply);
Result<std::string, IoError> encode_reply(const OwnerReply<Unit>& reply);
Result<std::string, IoError> encode_reply(const OwnerReply<Plan>& reply);
Result<std::string, IoError> encode_reply(const OwnerReply<SyncStatus>& reply);
Result<std::string, IoError> encode_reply(const OwnerReply<SyncReview>& reply);
Result<std::string, IoError> encode_reply(const OwnerReply<QueryResult>& reply);
Result<std::string, IoError> encode_reply(const OwnerReply<CommandResult>& reply);
// An Ok reply holding a plan the caller keeps (the owner's current plan): the same text as
// encode_reply of an OwnerReply<Plan>, without copying the plan.
Result<std::string, IoError> encode_plan_ref_reply(const Marker& marker, const Plan& plan);
// {"Ok":null} or {"Err":...}: the one frame a starting owner writes on its standard output.
Result<std::string, IoError> encode_startup_reply(const StartupReply& reply);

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

// Owner side: reads one request frame from `fd` and decodes it.
Result<Request, IoError> read_framed_request(int fd);

// Client side: reads one reply frame from `fd` whose Ok value is a T. Provided for the eight
// reply values: std::uint32_t (Info), std::uint64_t (Wait), Unit (SyncNow, Resolve,
// Replace), Plan (Desktop, SaveSnapshot, Copy, Snapshot), SyncStatus, SyncReview,
// QueryResult (Query) and CommandResult (Execute). An Err reply is a successful read.
template <typename T>
Result<OwnerReply<T>, IoError> read_framed_reply(int fd);

// Reads the start-up reply frame from the read end of a new owner's standard output.
Result<StartupReply, IoError> read_framed_startup_reply(int fd);

}  // namespace planner
