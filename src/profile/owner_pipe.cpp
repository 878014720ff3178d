#include "profile/owner_pipe.h"

#include <array>
#include <optional>
#include <span>

namespace planner {

Result<OwnerPipeListener, IoError> OwnerPipeListener::create(const ProfileDirectory& profile) {
  const posix::UserId uid = posix::effective_user_id();
  const std::string name(kOwnerSocketName);
  auto listener = posix::LocalListener::bind_at(profile.fd(), profile.path(), name);
  if (!listener.ok() && is_address_in_use(listener.error())) {
    // Only a socket that nobody listens on any more is taken away; anything else at the
    // name (a link, which a connection would follow, included) is refused as it stands.
    PLANNER_TRY(posix::check_socket_at(profile.fd(), name));
    auto other = posix::connect_local_at(profile.fd(), profile.path(), name, kOwnerConnectTimeout);
    if (other.ok() || other.error().kind() != IoErrorKind::ConnectionRefused) return err(std::move(listener).error());
    PLANNER_TRY(posix::remove_stale_socket_at(profile.fd(), name));
    listener = posix::LocalListener::bind_at(profile.fd(), profile.path(), name);
  }
  PLANNER_TRY(listener);
  return OwnerPipeListener(std::move(*listener), profile.identity().bytes, uid);
}

Result<posix::UniqueFd, IoError> OwnerPipeListener::accept() const {
  for (;;) {
    auto connection = listener_.accept();
    PLANNER_TRY(connection);
    auto peer = posix::peer_uid(connection->get());
    // Only the same user may talk to the owner; anyone else gets nothing at all.
    if (!peer || *peer != uid_) continue;
    // The identity goes out first; a client that already left is its own loss.
    if (!posix::write_all(connection->get(), identity_)) continue;
    return connection;
  }
}

Result<posix::UniqueFd, IoError> connect_owner_pipe(const ProfileDirectory& profile) {
  const posix::UserId uid = posix::effective_user_id();
  const ProfileIdentityBytes& identity = profile.identity().bytes;
  auto connection = posix::connect_local_at(profile.fd(), profile.path(), kOwnerSocketName, kOwnerConnectTimeout);
  PLANNER_TRY(connection);
  auto peer = posix::peer_uid(connection->get());
  PLANNER_TRY(peer);
  if (*peer != uid) return err(IoError(IoErrorKind::PermissionDenied, "unexpected named pipe owner"));
  ProfileIdentityBytes announced{};
  PLANNER_TRY(posix::read_exact(connection->get(), announced));
  if (announced != identity) return err(IoError(IoErrorKind::InvalidData, "named pipe belongs to a different profile"));
  return connection;
}

bool is_address_in_use(const IoError& error) { return error.os_code() == posix::kAddressInUse; }

bool is_owner_going_away(const IoError& error) {
  return error.kind() == IoErrorKind::UnexpectedEof || error.kind() == IoErrorKind::ConnectionReset ||
         error.kind() == IoErrorKind::BrokenPipe;
}

namespace {

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

Status<IoError> write_bytes(int fd, std::span<const std::uint8_t> bytes, const Deadline& deadline) {
  return deadline ? posix::write_all(fd, bytes, *deadline) : posix::write_all(fd, bytes);
}

// The length and the body go out as two writes: a plan's frame runs to tens of megabytes,
// and joining the two would copy all of it once more.
Status<IoError> write_frame_bytes(int fd, std::span<const std::uint8_t> json, const Deadline& deadline) {
  std::array<std::uint8_t, 8> length_bytes{};
  const std::uint64_t length = json.size();
  for (std::size_t i = 0; i < length_bytes.size(); ++i) length_bytes[i] = static_cast<std::uint8_t>(length >> (8 * i));
  PLANNER_TRY(write_bytes(fd, length_bytes, deadline));
  return write_bytes(fd, json, deadline);
}

std::span<const std::uint8_t> bytes_of(const std::string& json) {
  return std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size());
}

}  // namespace

Status<IoError> write_frame(int fd, const std::vector<std::uint8_t>& json) {
  return write_frame_bytes(fd, json, std::nullopt);
}

Status<IoError> write_frame(int fd, const std::string& json) {
  return write_frame_bytes(fd, bytes_of(json), std::nullopt);
}

Status<IoError> write_frame(int fd, const std::string& json, std::chrono::steady_clock::time_point deadline) {
  return write_frame_bytes(fd, bytes_of(json), deadline);
}

Result<std::uint64_t, IoError> read_frame_length(int fd) {
  std::array<std::uint8_t, 8> bytes{};
  PLANNER_TRY(posix::read_exact(fd, bytes));
  std::uint64_t length = 0;
  for (int i = 7; i >= 0; --i) length = length << 8 | bytes[static_cast<std::size_t>(i)];
  return length;
}

}  // namespace planner
