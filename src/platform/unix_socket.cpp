/*
 * Sets up local stream sockets on both sides and moves bytes over them. A listener goes through
 * address_at, bind, chmod and listen, then hands out one UniqueFd per accepted connection; a
 * client goes through the same address_at and then connects. Sockets are held by a UniqueFd from
 * the moment they exist, so an early return closes them. The read and write helpers take a plain
 * descriptor, retry calls interrupted by a signal and turn other failures into an IoError.
 */
#include "platform/unix_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

namespace planner::posix {

namespace {

// The address of `name` in `dir`: the directory's path when the whole path fits, else the
// same entry through the directory's descriptor, which needs no path length of its own.
Result<std::pair<sockaddr_un, socklen_t>, IoError> address_at(int dir, const std::string& dir_path,
                                                              std::string_view name) {
  // Zeroed, which also supplies the NUL after the path copied in below.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = dir_path + "/" + std::string(name);
  // The 1 is for the NUL: with a 108-byte sun_path, 107 characters fit and 108 do not.
  if (path.size() + 1 > sizeof address.sun_path)
    path = "/proc/self/fd/" + std::to_string(dir) + "/" + std::string(name);
  // Tests the path finally chosen, so a long name can still fail through the descriptor. An empty
  // name would mean the directory itself and gets the same error.
  if (name.empty() || path.size() + 1 > sizeof address.sun_path)
    return err(IoError(IoErrorKind::InvalidInput, "socket name too long"));
  std::memcpy(address.sun_path, path.data(), path.size());
  // Counts the family field, the path and its NUL; on Linux an 8-character path gives 2 + 8 + 1 =
  // 11.
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
  return std::pair{address, length};
}

Result<UniqueFd, IoError> new_stream_socket() {
  // Close-on-exec is set as the socket is made, so no other thread can fork and exec in between
  // and leak it to a child.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return err(IoError::from_os(errno));
  return UniqueFd(fd);
}

}  // namespace

Result<LocalListener, IoError> LocalListener::bind_at(int dir, const std::string& dir_path, std::string_view name) {
  auto address = address_at(dir, dir_path, name);
  PLANNER_TRY(address);
  auto socket = new_stream_socket();
  PLANNER_TRY(socket);
  const auto& [addr, length] = *address;
  // This creates the socket file, so it has to come before the mode can be set.
  if (::bind(socket->get(), reinterpret_cast<const sockaddr*>(&addr), length) != 0) return err(IoError::from_os(errno));
  // The directory already keeps everyone else out; the file says so too.
  if (::fchmodat(dir, std::string(name).c_str(), 0600, 0) != 0) return err(IoError::from_os(errno));
  // Comes last: until the socket listens, connecting is refused, so no client gets in before the
  // mode is 0600.
  if (::listen(socket->get(), SOMAXCONN) != 0) return err(IoError::from_os(errno));
  return LocalListener(std::move(*socket));
}

Status<IoError> check_socket_at(int dir, const std::string& name) {
  struct stat entry {};
  // Without following links, so a link to a socket is judged as a link and refused.
  if (::fstatat(dir, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) return err(IoError::from_os(errno));
  if (!S_ISSOCK(entry.st_mode)) return err(IoError(IoErrorKind::AlreadyExists, name + " is not a socket"));
  return Unit{};
}

Status<IoError> remove_stale_socket_at(int dir, const std::string& name) {
  PLANNER_TRY(check_socket_at(dir, name));
  // An entry that vanished after the check counts as removed, since the name is free either way.
  if (::unlinkat(dir, name.c_str(), 0) != 0 && errno != ENOENT) return err(IoError::from_os(errno));
  return Unit{};
}

Result<UniqueFd, IoError> LocalListener::accept() const {
  for (;;) {
    // The flag is needed here too, because an accepted socket does not inherit close-on-exec from
    // the listener.
    const int fd = ::accept4(fd_.get(), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) return UniqueFd(fd);
    // A connection that went away before we took it is not the listener's failure.
    if (errno == EINTR || errno == ECONNABORTED) continue;
    return err(IoError::from_os(errno));
  }
}

bool is_resource_shortage(const IoError& error) {
  const std::optional<int> code = error.os_code();
  // An error without a system code is not counted as a shortage.
  return code && (*code == EMFILE || *code == ENFILE || *code == ENOBUFS || *code == ENOMEM || *code == EAGAIN);
}

namespace {
// Never returns zero, which the socket options read as no limit at all: 400 ns becomes 1000
// microseconds, and so does a negative limit. 2500 ms splits into 2 seconds and 500000
// microseconds.
timeval timeval_of(std::chrono::nanoseconds limit) {
  const auto micros =
      std::max<std::int64_t>(std::chrono::duration_cast<std::chrono::microseconds>(limit).count(), 1000);
  timeval value{};
  value.tv_sec = static_cast<time_t>(micros / 1'000'000);
  value.tv_usec = static_cast<suseconds_t>(micros % 1'000'000);
  return value;
}
}  // namespace

Status<IoError> set_receive_timeout(int fd, std::chrono::nanoseconds limit) {
  const timeval timeout = timeval_of(limit);
  if (::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0) return err(IoError::from_os(errno));
  return Unit{};
}

Result<UniqueFd, IoError> connect_local_at(int dir, const std::string& dir_path, std::string_view name,
                                           std::chrono::milliseconds send_timeout) {
  auto address = address_at(dir, dir_path, name);
  PLANNER_TRY(address);
  auto socket = new_stream_socket();
  PLANNER_TRY(socket);
  const timeval timeout = timeval_of(send_timeout);
  // Set before connecting, so on Linux it also bounds a connect that has to wait for room in the
  // listener's queue.
  if (::setsockopt(socket->get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0)
    return err(IoError::from_os(errno));
  const auto& [addr, length] = *address;
  for (;;) {
    if (::connect(socket->get(), reinterpret_cast<const sockaddr*>(&addr), length) == 0) return std::move(*socket);
    if (errno == EINTR) continue;
    return err(IoError::from_os(errno));
  }
}

Result<uid_t, IoError> peer_uid(int fd) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return err(IoError::from_os(errno));
  return credentials.uid;
}

Status<IoError> write_all(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL turns a hung-up peer into an EPIPE error instead of a SIGPIPE.
    const ssize_t written = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (written < 0) {
      if (errno == EINTR) continue;
      // Not a socket (a pipe or a file): fall back to a plain write.
      if (errno == ENOTSOCK) {
        const ssize_t plain = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (plain < 0) {
          if (errno == EINTR) continue;
          return err(IoError::from_os(errno));
        }
        if (plain == 0) return err(IoError::from_kind(IoErrorKind::WriteZero));
        // Only the bytes taken are counted, so the next round carries on from there; it tries send
        // again first and ends up here once more.
        done += static_cast<std::size_t>(plain);
        continue;
      }
      return err(IoError::from_os(errno));
    }
    if (written == 0) return err(IoError::from_kind(IoErrorKind::WriteZero));
    done += static_cast<std::size_t>(written);
  }
  return Unit{};
}

Status<IoError> write_all(int fd, std::span<const std::uint8_t> bytes, std::chrono::steady_clock::time_point deadline) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // Worked out afresh each round, so neither partial sends nor interruptions extend the total
    // time. If 10 of 50 ms have passed, the next send may wait 40.
    const auto left = deadline - std::chrono::steady_clock::now();
    // Also keeps a deadline already past from being rounded up to a 1 ms wait by timeval_of. An
    // empty `bytes` never gets here and succeeds whatever the deadline.
    if (left <= std::chrono::nanoseconds(0)) return err(IoError::from_kind(IoErrorKind::TimedOut));
    const timeval timeout = timeval_of(left);
    if (::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0) return err(IoError::from_os(errno));
    // A send that times out after taking some bytes returns their count; one that took
    // none fails with EAGAIN.
    const ssize_t written = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return err(IoError::from_kind(IoErrorKind::TimedOut));
      return err(IoError::from_os(errno));
    }
    if (written == 0) return err(IoError::from_kind(IoErrorKind::WriteZero));
    done += static_cast<std::size_t>(written);
  }
  return Unit{};
}

Result<std::size_t, IoError> read_some(int fd, std::span<std::uint8_t> out) {
  for (;;) {
    const ssize_t count = ::read(fd, out.data(), out.size());
    // Zero is passed on as a success, and the caller decides whether an end of stream is an error.
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno == EINTR) continue;
    return err(IoError::from_os(errno));
  }
}

Status<IoError> read_exact(int fd, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    auto count = read_some(fd, out.subspan(done));
    PLANNER_TRY(count);
    // If 4 bytes are asked for and the stream ends after 3, this fails, though those 3 are already
    // in `out`. An empty `out` succeeds without reading.
    if (*count == 0) return err(IoError(IoErrorKind::UnexpectedEof, "failed to fill whole buffer"));
    done += *count;
  }
  return Unit{};
}

// A write to a closed pipe or socket then fails with EPIPE, which callers see as an ordinary
// error.
void ignore_sigpipe() { std::signal(SIGPIPE, SIG_IGN); }

void ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace planner::posix
