#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace planner::posix {

Result<UniqueFd, IoError> open_lock_file(int dir, const std::string& name) {
  UniqueFd fd(::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (!fd.valid()) return err(IoError::from_os(errno));
  return fd;
}

Status<IoError> lock_exclusive(int fd) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return err(IoError::from_os(errno));
  }
  return Unit{};
}

Result<TryLockOutcome, IoError> try_lock_exclusive(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return TryLockOutcome::HeldElsewhere;
    if (errno != EINTR) return err(IoError::from_os(errno));
  }
  return TryLockOutcome::Locked;
}

}  // namespace planner::posix
