#pragma once
// Owner mode: `--local-owner PROFILE` makes this process the profile's owner, by becoming
// the owner program beside this executable.

#include <span>
#include <string>

#include "base/result.h"

namespace planner::cli {

// The owner program's file name; it lies beside quenmark.
inline constexpr const char* kOwnerProgramName = "quenmark-owner";

// Returns at once when the first argument is not exactly --local-owner. Otherwise replaces
// this process with the owner program and the same arguments (which checks them as the
// owner does) and returns only when that fails, with "Could not start the owner: …".
Status<std::string> become_owner_if_requested(std::span<const std::string> argv);

}  // namespace planner::cli
