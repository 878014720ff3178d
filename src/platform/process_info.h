#pragma once
// Who this process is: its process id and its user.

#include <sys/types.h>

#include <cstdint>

namespace planner::posix {

// A user's numeric id, as the system names the owner of a process or a socket.
using UserId = uid_t;

// The process id of this process.
std::uint32_t current_process_id();
// The effective user of this process.
UserId effective_user_id();

}  // namespace planner::posix
