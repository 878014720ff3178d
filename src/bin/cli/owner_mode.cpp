/*
 * Delegates to planner::run_owner_if_requested, turning its error into display text and its flag
 * into an OwnerStart value.
 */
#include "bin/cli/owner_mode.h"

#include "local/owner/owner_process.h"

namespace planner::cli {

Result<OwnerStart, std::string> run_owner_if_requested(std::span<const std::string> argv) {
  auto ran = planner::run_owner_if_requested(argv);
  if (!ran.ok()) return err(ran.error().display());
  return *ran ? OwnerStart::ran : OwnerStart::not_requested;
}

}  // namespace planner::cli
