#pragma once
// Owner mode: `--local-owner PROFILE` makes this process the profile's owner.

#include <span>
#include <string>

#include "base/result.h"

namespace planner::cli {

enum class OwnerStart {
  not_requested,  // the first argument is not --local-owner
  ran,            // the owner ran in this process and ended successfully
};

// Recognises exactly `--local-owner` followed by one profile directory.
Result<OwnerStart, std::string> run_owner_if_requested(std::span<const std::string> argv);

}  // namespace planner::cli
