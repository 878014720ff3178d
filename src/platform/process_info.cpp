/*
 * Asks the system for this process's id and effective user, caching neither.
 */
#include "platform/process_info.h"

#include <unistd.h>

namespace planner::posix {

std::uint32_t current_process_id() { return static_cast<std::uint32_t>(::getpid()); }

UserId effective_user_id() { return ::geteuid(); }

}  // namespace planner::posix
