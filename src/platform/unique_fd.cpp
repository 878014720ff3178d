/*
 * Closes the held descriptor, if there is one, before taking the next.
 */
#include "platform/unique_fd.h"

#include <unistd.h>

namespace planner::posix {

void UniqueFd::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

}  // namespace planner::posix
