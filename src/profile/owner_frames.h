#pragma once
// Reading the owner's messages as frames from a connected socket or a pipe: an 8-byte
// little-endian length, then that many bytes of JSON (the codecs of codecs/owner/frames.h).
//
// Reading streams through one 8192-byte buffer and never reads past the frame. Failures are
// IoErrors:
//   - UnexpectedEof: fewer than 8 length bytes ("failed to fill whole buffer"); a frame or a
//     stream that ends inside the value, or before the announced length arrived, even after
//     a complete value (text: the reader's "EOF while parsing ... at line L column C");
//   - InvalidData: every other syntax or data error, with the reader's description and its
//     line and column as the text ("trailing characters at line 1 column 9");
//   - the stream's own read error, with its own kind (from the system's error number).

#include <chrono>
#include <cstddef>

#include "base/result.h"
#include "codecs/owner/frames.h"
#include "platform/io_error.h"

namespace planner {

// Owner side: reads one request frame from `fd` and decodes it. With a deadline (`fd` a
// socket), a frame not complete by then fails with TimedOut.
Result<Request, IoError> read_framed_request(int fd);
Result<Request, IoError> read_framed_request(int fd, std::chrono::steady_clock::time_point deadline);

// Client side: reads one reply frame from `fd` whose Ok value is a T. Provided for the eight
// reply values: std::uint32_t (Info), std::uint64_t (Wait), Unit (SyncNow, Resolve,
// Replace), Plan (Desktop, SaveSnapshot, Copy, Snapshot), SyncStatus, SyncReview,
// QueryResult (Query) and CommandResult (Execute). An Err reply is a successful read.
template <typename T>
Result<OwnerReply<T>, IoError> read_framed_reply(int fd);
// A plan reply of a megabyte or more is read whole first and decoded in at most
// kPlanReplyParts parts at once (codecs/owner/plan_reply_parts.h), as many as the process
// has processors, with the same value and the same errors.
inline constexpr std::size_t kPlanReplyParts = 4;
template <>
Result<OwnerReply<Plan>, IoError> read_framed_reply<Plan>(int fd);

// Reads the start-up reply frame from the read end of a new owner's standard output.
Result<StartupReply, IoError> read_framed_startup_reply(int fd);

}  // namespace planner
