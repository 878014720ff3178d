#pragma once
// Whole-file locks with flock: they belong to the open file, so a second open of the same
// file, in this process or another, conflicts; they end when the last descriptor of that
// open file closes, also when the process dies.

#include <string>

#include "base/result.h"
#include "platform/io_error.h"
#include "platform/unique_fd.h"

namespace planner::posix {

// Opens `name` in the directory `dir` for locking: read and write, created 0600 when
// missing, never truncated, close-on-exec, and only a regular file, never through a link (a
// link or a device shared by two profiles would lock one out of the other). Errors: as
// open_or_create_regular_file_at.
Result<UniqueFd, IoError> open_lock_file(int dir, const std::string& name);

// Takes the exclusive lock, waiting as long as another holder keeps it. Errors: the system's.
Status<IoError> lock_exclusive(int fd);

enum class TryLockOutcome { Locked, HeldElsewhere };
// Takes the exclusive lock without waiting. Errors: the system's, other than a lock held elsewhere.
Result<TryLockOutcome, IoError> try_lock_exclusive(int fd);

}  // namespace planner::posix
