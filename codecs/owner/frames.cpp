#include "codecs/owner/frames.h"

#include <unistd.h>

#include <cerrno>

#include "codecs/commands/command_json.h"
#include "codecs/json/reader.h"
#include "codecs/json/source.h"
#include "codecs/owner/reply_json.h"
#include "codecs/owner/request_json.h"
#include "codecs/plan/plan_json.h"
#include "codecs/sync/sync_status_json.h"
#include "local/profile/owner_pipe.h"

namespace planner {

namespace {

constexpr std::size_t kReplyCapacity = 128;

template <typename T>
Result<std::string, IoError> encode_compact(const T& value) {
  std::string out;
  out.reserve(kReplyCapacity);
  json::Writer w(out, json::Layout::compact);
  json::write_value(w, value);
  return out;
}

// Reads the frame that follows on `fd` with `read_value`, by the framing rules above.
Status<IoError> decode_frame(int fd, json::FunctionRef<json::ReadStatus(json::Reader&)> read_value) {
  auto length = read_frame_length(fd);
  if (!length.ok()) return err(std::move(length).error());
  int read_errno = 0;
  json::FrameSource source(
      [fd, &read_errno](char* buffer, std::size_t capacity) -> Result<std::size_t, std::string> {
        for (;;) {
          const ssize_t n = ::read(fd, buffer, capacity);
          if (n >= 0) return static_cast<std::size_t>(n);
          if (errno == EINTR) continue;
          read_errno = errno;
          return err(IoError::from_os(read_errno).text());
        }
      },
      *length);
  json::Reader r(source);
  json::ReadStatus status = read_value(r);
  if (status.ok()) status = r.finish();
  if (status.ok() && source.ended_early()) status = err(r.error("EOF while parsing a value"));
  if (status.ok()) return Unit{};
  const json::ReadError& error = status.error();
  switch (error.category) {
    case json::ErrorCategory::io:
      return err(IoError::from_os(read_errno));
    case json::ErrorCategory::eof:
      return err(IoError(IoErrorKind::UnexpectedEof, error.display()));
    default:
      return err(IoError(IoErrorKind::InvalidData, error.display()));
  }
}

}  // namespace

std::string encode_request(const Request& request) {
  std::string out;
  json::Writer w(out, json::Layout::compact);
  json::write_value(w, request);
  return out;
}

Result<std::string, IoError> encode_reply(const OwnerReply<std::uint32_t>& reply) { return encode_compact(reply); }
Result<std::string, IoError> encode_reply(const OwnerReply<std::uint64_t>& reply) { return encode_compact(reply); }
Result<std::string, IoError> encode_reply(const OwnerReply<Unit>& reply) { return encode_compact(reply); }
Result<std::string, IoError> encode_reply(const OwnerReply<Plan>& reply) { return encode_compact(reply); }
Result<std::string, IoError> encode_reply(const OwnerReply<SyncStatus>& reply) { return encode_compact(reply); }
Result<std::string, IoError> encode_reply(const OwnerReply<SyncReview>& reply) { return encode_compact(reply); }
Result<std::string, IoError> encode_reply(const OwnerReply<QueryResult>& reply) { return encode_compact(reply); }
Result<std::string, IoError> encode_reply(const OwnerReply<CommandResult>& reply) { return encode_compact(reply); }

Result<std::string, IoError> encode_plan_ref_reply(const Marker& marker, const Plan& plan) {
  std::string out;
  out.reserve(kReplyCapacity);
  json::Writer w(out, json::Layout::compact);
  json::begin_variant(w, "Ok");
  json::write_versioned(w, marker, plan);
  json::end_variant(w);
  return out;
}

Result<std::string, IoError> encode_startup_reply(const StartupReply& reply) { return encode_compact(reply); }

Result<Request, IoError> read_framed_request(int fd) {
  Request request;
  auto status = decode_frame(fd, [&](json::Reader& r) { return json::read_into(r, request); });
  if (!status.ok()) return err(std::move(status).error());
  return request;
}

template <typename T>
Result<OwnerReply<T>, IoError> read_framed_reply(int fd) {
  std::optional<OwnerReply<T>> reply;
  auto status = decode_frame(fd, [&](json::Reader& r) -> json::ReadStatus {
    auto read = json::read_owner_reply<T>(r);
    if (!read.ok()) return err(std::move(read).error());
    reply.emplace(std::move(read).value());
    return json::ok_status();
  });
  if (!status.ok()) return err(std::move(status).error());
  return std::move(*reply);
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
  std::optional<StartupReply> reply;
  auto status = decode_frame(fd, [&](json::Reader& r) -> json::ReadStatus {
    auto read = json::read_startup_reply(r);
    if (!read.ok()) return err(std::move(read).error());
    reply.emplace(std::move(read).value());
    return json::ok_status();
  });
  if (!status.ok()) return err(std::move(status).error());
  return std::move(*reply);
}

}  // namespace planner
