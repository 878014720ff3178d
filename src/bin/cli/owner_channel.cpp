#include "bin/cli/owner_channel.h"

namespace planner::cli {

Result<std::unique_ptr<OwnerChannel>, LocalError> open_owner_channel() {
  // The owner client is not part of this program yet.
  return err(LocalError::unavailable("the local owner is not available in this build"));
}

}  // namespace planner::cli
