/*
 * Opens lock files and takes exclusive locks on them, either waiting for the holder or answering
 * at once that there is one.
 */
#include "platform/file_lock.h"

#include <sys/file.h>

#include <cerrno>

#include "platform/file_system.h"

namespace planner::posix {

Result<UniqueFd, IoError> open_lock_file(int dir, const std::string& name) {
  return open_or_create_regular_file_at(dir, name);
}

Status<IoError> lock_exclusive(int fd) {
  while (::flock(fd, LOCK_EX) != 0) {
    // A signal can end the wait early; the lock is then asked for again.
    if (errno != EINTR) return err(IoError::from_os(errno));
  }
  return Unit{};
}

Result<TryLockOutcome, IoError> try_lock_exclusive(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A held lock is an ordinary outcome here, not an error.
    if (errno == EWOULDBLOCK) return TryLockOutcome::HeldElsewhere;
    if (errno != EINTR) return err(IoError::from_os(errno));
  }
  return TryLockOutcome::Locked;
}

}  // namespace planner::posix
