#pragma once
// Local stream sockets bound to a file inside a directory, with the peer's uid checked by
// the kernel's credentials. A socket file is reached through its directory: by the
// directory's path where that fits a socket address (108 bytes), else through the
// directory's open descriptor (/proc/self/fd/N/NAME), which any thread may use.

#include <sys/types.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/io_error.h"
#include "platform/unique_fd.h"

namespace planner::posix {

// A listening socket bound to a socket file.
class LocalListener {
 public:
  // Creates the socket file `name` in the open directory `dir` (whose path is `dir_path`),
  // mode 0600, and listens. An existing entry of that name fails with the system code
  // EADDRINUSE, whether a live listener holds it or not (see remove_stale_socket_at).
  static Result<LocalListener, IoError> bind_at(int dir, const std::string& dir_path, std::string_view name);

  // Waits for the next connection. Interrupted waits are retried.
  Result<UniqueFd, IoError> accept() const;

  int fd() const { return fd_.get(); }

 private:
  explicit LocalListener(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;
};

// Whether the entry `name` in `dir` is a socket itself (a link to one is not). Errors:
// AlreadyExists "NAME is not a socket"; the system's (NotFound when there is none).
Status<IoError> check_socket_at(int dir, const std::string& name);

// Removes the socket file `name` in `dir` that no listener holds any more (its listener
// died). Errors: AlreadyExists "NAME is not a socket" for any other kind of entry, which
// is never removed; the system's.
Status<IoError> remove_stale_socket_at(int dir, const std::string& name);

// Whether a call failed for a lack of resources that may pass (descriptors, buffers,
// memory, threads): accepting or starting a thread again later can succeed.
bool is_resource_shortage(const IoError& error);

// Bounds every later read on the socket to `limit` (at least 1 ms): a read that waits
// longer fails with WouldBlock.
Status<IoError> set_receive_timeout(int fd, std::chrono::nanoseconds limit);

// Connects to the listener of the socket file `name` in the open directory `dir` (whose
// path is `dir_path`). No socket file gives NotFound; one whose listener is gone gives
// ConnectionRefused. `send_timeout` bounds every later write on the socket.
Result<UniqueFd, IoError> connect_local_at(int dir, const std::string& dir_path, std::string_view name,
                                           std::chrono::milliseconds send_timeout);

// The uid of the process at the other end, as the kernel recorded it at connect time.
Result<uid_t, IoError> peer_uid(int fd);

// Writes every byte (continuing partial writes, never raising SIGPIPE); a write that makes
// no progress is WriteZero.
Status<IoError> write_all(int fd, std::span<const std::uint8_t> bytes);
// As write_all on the socket `fd`, done by `deadline`: every write waits only for the time
// that is left, and a peer that has not taken every byte by then is TimedOut (whatever it
// took stays taken). The socket's send time-out is changed.
Status<IoError> write_all(int fd, std::span<const std::uint8_t> bytes, std::chrono::steady_clock::time_point deadline);
// Reads exactly out.size() bytes; an earlier end of stream is UnexpectedEof with the text
// "failed to fill whole buffer".
Status<IoError> read_exact(int fd, std::span<std::uint8_t> out);
// Reads up to out.size() bytes, retrying interrupted reads; 0 at the end of the stream.
Result<std::size_t, IoError> read_some(int fd, std::span<std::uint8_t> out);

// The system's error number for a socket file that exists already.
inline constexpr int kAddressInUse = EADDRINUSE;

// Ignores SIGPIPE for the whole process: a peer that hangs up must never kill us.
void ignore_sigpipe();
// Ignores SIGXFSZ for the whole process: a write past the shell's file-size limit then
// fails with EFBIG (and the durable write cleans up) instead of killing the process.
void ignore_file_size_signal();

}  // namespace planner::posix
