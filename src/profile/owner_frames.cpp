#include "profile/owner_frames.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "codecs/owner/plan_reply_parts.h"
#include "platform/file_system.h"
#include "platform/thread_start.h"
#include "platform/unix_socket.h"
#include "profile/arriving_frame.h"
#include "profile/owner_pipe.h"

namespace planner {

namespace {

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

// The largest plan reply read into memory whole before it is decoded (a larger one is
// decoded as it streams in).
constexpr std::uint64_t kLargestHeldFrame = std::uint64_t{1} << 30;

// Lets the next read on the socket `fd` wait only until the deadline; TimedOut once it
// has passed.
Status<IoError> bound_next_read(int fd, const Deadline& deadline) {
  if (!deadline) return Unit{};
  const auto left = *deadline - std::chrono::steady_clock::now();
  if (left <= std::chrono::nanoseconds(0)) return err(IoError::from_kind(IoErrorKind::TimedOut));
  return posix::set_receive_timeout(fd, left);
}

// A read that waited past the deadline reports it as TimedOut.
IoError read_failure_by(IoError failure, const Deadline& deadline) {
  if (deadline && failure.kind() == IoErrorKind::WouldBlock) return IoError::from_kind(IoErrorKind::TimedOut);
  return failure;
}

// The decoded value, or the failure: a failed read keeps its own IoError.
template <typename T>
Result<T, IoError> settle_decoded(json::ReadResult<T> decoded, std::optional<IoError>& read_failure) {
  if (decoded.ok()) return std::move(decoded).value();
  const json::ReadError& error = decoded.error();
  switch (error.category) {
    case json::ErrorCategory::io:
      if (read_failure) return err(std::move(*read_failure));
      return err(IoError(IoErrorKind::Other, error.display()));
    case json::ErrorCategory::eof:
      return err(IoError(IoErrorKind::UnexpectedEof, error.display()));
    default:
      return err(IoError(IoErrorKind::InvalidData, error.display()));
  }
}

// Reads the frame that follows on `fd` and decodes it with `decode`; a failed read keeps
// its own IoError. With a deadline, every read waits only for the time that is left.
template <typename T, typename Decode>
Result<T, IoError> read_frame_body(int fd, std::uint64_t length, Decode decode, const Deadline& deadline) {
  std::optional<IoError> read_failure;
  json::FrameSource source(
      [fd, &read_failure, &deadline](char* buffer, std::size_t capacity) -> Result<std::size_t, std::string> {
        if (auto bounded = bound_next_read(fd, deadline); !bounded.ok()) {
          read_failure = std::move(bounded).error();
          return err(read_failure->text());
        }
        Result<std::size_t, IoError> got = posix::read_some(fd, buffer, capacity);
        if (got.ok()) return got.value();
        read_failure = read_failure_by(got.error(), deadline);
        return err(read_failure->text());
      },
      length);
  return settle_decoded(decode(source), read_failure);
}

template <typename T, typename Decode>
Result<T, IoError> read_frame(int fd, Decode decode, const Deadline& deadline = std::nullopt) {
  PLANNER_TRY(bound_next_read(fd, deadline));
  auto length = read_frame_length(fd);
  if (!length.ok()) return err(read_failure_by(std::move(length).error(), deadline));
  return read_frame_body<T>(fd, *length, decode, deadline);
}

// A plan reply: a large one is held in memory and decoded in parts while it arrives; whatever
// that does not take, and every smaller reply, is decoded whole as it streams in (from the
// bytes held, ending as the stream did).
Result<OwnerReply<Plan>, IoError> read_plan_reply(int fd) {
  auto length = read_frame_length(fd);
  PLANNER_TRY(length);
  const std::size_t parts = std::min<std::size_t>(usable_processors(), kPlanReplyParts);
  auto whole = [](json::FrameSource& source) { return decode_framed_reply<Plan>(source); };
  if (parts < 2 || *length < kPlanReplyPartsFrom || *length > kLargestHeldFrame)
    return read_frame_body<OwnerReply<Plan>>(fd, *length, whole, std::nullopt);

  ArrivingFrame frame(static_cast<std::size_t>(*length));
  std::optional<OwnerReply<Plan>> decoded;
  auto decode_in_parts = [&] {
    decoded = decode_plan_reply_in_parts(
        frame.text(), parts, [](std::size_t count, const auto& part) { run_in_parallel("plan-decode", count, part); },
        [&frame](std::size_t count) { return frame.wait_for(count); });
  };
  auto decoder = StoppableThread::start("plan-decode", [&](const std::atomic<bool>&) { decode_in_parts(); });
  frame.receive(fd);
  if (decoder.ok())
    decoder->join();
  else
    decode_in_parts();
  if (decoded) return std::move(*decoded);

  std::optional<IoError> read_failure;
  const std::string_view bytes = frame.arrived();
  json::FrameSource source(
      [&frame, &read_failure, bytes, at = std::size_t{0}](
          char* buffer, std::size_t capacity) mutable -> Result<std::size_t, std::string> {
        if (at == bytes.size() && frame.failure()) {
          read_failure = frame.failure();
          return err(read_failure->text());
        }
        const std::size_t count = bytes.substr(at).copy(buffer, capacity);
        at += count;
        return count;
      },
      *length);
  return settle_decoded(whole(source), read_failure);
}

}  // namespace

Result<Request, IoError> read_framed_request(int fd) {
  return read_frame<Request>(fd, [](json::FrameSource& source) { return decode_framed_request(source); });
}

Result<Request, IoError> read_framed_request(int fd, std::chrono::steady_clock::time_point deadline) {
  return read_frame<Request>(
      fd, [](json::FrameSource& source) { return decode_framed_request(source); }, deadline);
}

template <typename T>
Result<OwnerReply<T>, IoError> read_framed_reply(int fd) {
  return read_frame<OwnerReply<T>>(fd, [](json::FrameSource& source) { return decode_framed_reply<T>(source); });
}

template <>
Result<OwnerReply<Plan>, IoError> read_framed_reply<Plan>(int fd) {
  return read_plan_reply(fd);
}

template Result<OwnerReply<std::uint32_t>, IoError> read_framed_reply<std::uint32_t>(int fd);
template Result<OwnerReply<std::uint64_t>, IoError> read_framed_reply<std::uint64_t>(int fd);
template Result<OwnerReply<Unit>, IoError> read_framed_reply<Unit>(int fd);
template Result<OwnerReply<SyncStatus>, IoError> read_framed_reply<SyncStatus>(int fd);
template Result<OwnerReply<SyncReview>, IoError> read_framed_reply<SyncReview>(int fd);
template Result<OwnerReply<QueryResult>, IoError> read_framed_reply<QueryResult>(int fd);
template Result<OwnerReply<CommandResult>, IoError> read_framed_reply<CommandResult>(int fd);

Result<StartupReply, IoError> read_framed_startup_reply(int fd) {
  return read_frame<StartupReply>(fd, [](json::FrameSource& source) { return decode_framed_startup_reply(source); });
}

}  // namespace planner
