/*
 * Reads length-prefixed JSON frames from a descriptor and decodes them into requests, replies or
 * start-up replies. The public functions differ only in the decoder they hand to read_frame, which
 * reads the length, feeds the decoder from the descriptor and turns a decoding failure into an
 * IoError.
 */
#include "local/profile/owner_frames.h"

#include <optional>
#include <utility>

#include "local/posix/file_system.h"
#include "local/profile/owner_pipe.h"

namespace planner {

namespace {

// Reads the frame that follows on `fd` and decodes it with `decode`; a failed read keeps
// its own IoError.
template <typename T, typename Decode>
Result<T, IoError> read_frame(int fd, Decode decode) {
  auto length = read_frame_length(fd);
  if (!length.ok()) return err(std::move(length).error());
  // The frame source can report a failure only as text, so the callback puts the original IoError
  // here for the switch below to return with its kind intact.
  std::optional<IoError> read_failure;
  json::FrameSource source(
      [fd, &read_failure](char* buffer, std::size_t capacity) -> Result<std::size_t, std::string> {
        Result<std::size_t, IoError> got = posix::read_some(fd, buffer, capacity);
        if (got.ok()) return got.value();
        read_failure = got.error();
        return err(read_failure->text());
      },
      *length);
  json::ReadResult<T> decoded = decode(source);
  if (decoded.ok()) return std::move(decoded).value();
  const json::ReadError& error = decoded.error();
  // A frame that ends too early becomes UnexpectedEof, and JSON that is malformed or does not fit
  // the type becomes InvalidData, so callers can tell a broken exchange from bad content.
  switch (error.category) {
    case json::ErrorCategory::io:
      // Without a stored failure the io error did not come from read_some, and only its text is
      // left to pass on.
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

template <typename T>
Result<OwnerReply<T>, IoError> read_framed_reply(int fd) {
  return read_frame<OwnerReply<T>>(fd, [](json::FrameSource& source) { return decode_framed_reply<T>(source); });
}

// The template's body is visible only in this file, so each reply type needs an instantiation
// here. A new reply type without one compiles in its callers but fails to link.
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
