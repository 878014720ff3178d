#pragma once
// The resource limits a process inherits from the shell that started it.

namespace planner::posix {

// Raises this process's soft limits of open descriptors, file size, address space and data
// size to their hard limits, which an unprivileged process may do. A long-lived server
// started from a shell under `ulimit -S -n 8`, `-S -f 64` or `-S -v 150000` would otherwise
// keep those limits for every later client of every shell (an address-space limit caps the
// threads it can ever start at once). A limit that cannot be read or raised stays as it is.
void raise_soft_limits_to_hard();

}  // namespace planner::posix
