/*
 * Connects file descriptors to the JSON code, one function pulling bytes in and a sink pushing
 * them out; neither closes the descriptor.
 */
#include "platform/fd_stream.h"

#include <unistd.h>

#include <cerrno>

#include "platform/io_error.h"

namespace planner::posix {

json::ReadFunction read_from_fd(int fd) {
  return [fd](char* buffer, std::size_t capacity) -> Result<std::size_t, std::string> {
    for (;;) {
      const ssize_t n = ::read(fd, buffer, capacity);
      // Zero, the end of the file, is passed on as a count.
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno == EINTR) continue;
      return err(os_error_message(errno));
    }
  };
}

Status<std::string> FdSink::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return err(os_error_message(errno));
    }
    // After a short write the next round sends the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return Unit{};
}

}  // namespace planner::posix
