#pragma once
// Bytes from the operating system's random source.

#include <cstdint>
#include <span>

#include "base/result.h"
#include "platform/io_error.h"

namespace planner::posix {

// Fills `out` from getrandom, continuing after short reads and interruptions. Fails with
// the system's error when the source refuses.
Status<IoError> system_random_bytes(std::span<std::uint8_t> out);

}  // namespace planner::posix

namespace planner {

// The random source's failure: kind Other, "unexpected situation".
IoError io_error_from_random();

}  // namespace planner
