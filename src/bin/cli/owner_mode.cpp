#include "bin/cli/owner_mode.h"

namespace planner::cli {

Result<OwnerStart, std::string> run_owner_if_requested(std::span<const std::string> argv) {
  if (argv.size() < 2 || argv[1] != "--local-owner") return OwnerStart::not_requested;
  if (argv.size() != 3) return err(std::string("expected owner profile directory"));
  // The owner process is not part of this program yet.
  return err(std::string("the local owner is not available in this build"));
}

}  // namespace planner::cli
