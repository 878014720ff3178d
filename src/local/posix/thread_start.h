#pragma once
// Starting the owner's detached, named threads.

#include <functional>
#include <string_view>

#include "base/result.h"
#include "local/posix/io_error.h"

namespace planner {

// Starts `body` on a new detached thread that carries `name` (cut to the system's 15
// bytes). Errors: the system's refusal to start a thread.
Status<IoError> start_named_thread(std::string_view name, std::function<void()> body);

}  // namespace planner
