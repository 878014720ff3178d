#pragma once
// Owner mode of the programs that start owners: `--local-owner PROFILE` makes the process
// the profile's owner by becoming the owner program beside its executable, so that neither
// the command line nor the desktop program keeps what it loaded (the window's libraries,
// the command line's parser) in a process that outlives it.

#include <span>
#include <string>

#include "base/result.h"

namespace planner {

// The owner program's file name; it lies beside quenmark and ferrowin.
inline constexpr const char* kOwnerProgramName = "quenmark-owner";

// Returns at once when the first argument is not exactly --local-owner. Errors: "expected
// owner profile directory" when no or more than one argument follows it (nothing is
// started); otherwise this process is replaced with the owner program and the same
// arguments, and the call returns only when that fails, with "Could not start the owner:
// PATH: reason", which also goes to standard output as an Unavailable start-up reply.
Status<std::string> become_owner_if_requested(std::span<const std::string> argv);

}  // namespace planner
