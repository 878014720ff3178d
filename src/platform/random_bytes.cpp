/*
 * Fills a buffer from the kernel's random source, resuming where a short or interrupted read
 * stopped.
 */
#include "platform/random_bytes.h"

#include <sys/random.h>

#include <cerrno>

namespace planner::posix {

Status<IoError> system_random_bytes(std::span<std::uint8_t> out) {
  std::size_t filled = 0;
  while (filled < out.size()) {
    ssize_t got = ::getrandom(out.data() + filled, out.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return err(IoError::from_os(errno));
    }
    // With 300 bytes wanted and 256 delivered, the next call asks for 44 at offset 256.
    filled += static_cast<std::size_t>(got);
  }
  return Unit{};
}

}  // namespace planner::posix

namespace planner {

IoError io_error_from_random() { return IoError(IoErrorKind::Other, "unexpected situation"); }

}  // namespace planner
