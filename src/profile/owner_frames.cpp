#include "profile/owner_frames.h"

#include <optional>
#include <utility>

#include "platform/file_system.h"
#include "platform/unix_socket.h"
#include "profile/owner_pipe.h"

namespace planner {

namespace {

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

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

// Reads the frame that follows on `fd` and decodes it with `decode`; a failed read keeps
// its own IoError. With a deadline, every read waits only for the time that is left.
template <typename T, typename Decode>
Result<T, IoError> read_frame(int fd, Decode decode, const Deadline& deadline = std::nullopt) {
  PLANNER_TRY(bound_next_read(fd, deadline));
  auto length = read_frame_length(fd);
  if (!length.ok()) return err(read_failure_by(std::move(length).error(), deadline));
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
      *length);
  json::ReadResult<T> decoded = decode(source);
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

template Result<OwnerReply<std::uint32_t>, IoError> read_framed_reply<std::uint32_t>(int fd);
template Result<OwnerReply<std::uint64_t>, IoError> read_framed_reply<std::uint64_t>(int fd);
template Result<OwnerReply<Unit>, IoError> read_framed_reply<Unit>(int fd);
template Result<OwnerReply<Plan>, IoError> read_framed_reply<Plan>(int fd);
template Result<OwnerReply<SyncStatus>, IoError> read_framed_reply<SyncStatus>(int fd);
template Result<OwnerReply<SyncReview>, IoError> read_framed_reply<SyncReview>(int fd);
template Result<OwnerReply<QueryResult>, IoError> read_framed_reply<QueryResult>(int fd);
template Result<OwnerReply<CommandResult>, IoError> read_framed_reply<CommandResult>(int fd);

Result<StartupReply, IoError> read_framed_startup_reply(int fd) {
  return read_frame<StartupReply>(fd, [](json::FrameSource& source) { return decode_framed_startup_reply(source); });
}

}  // namespace planner
