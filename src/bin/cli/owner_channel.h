#pragma once
// What the runner needs of the profile's owner: one Execute or Query exchange each.

#include <memory>

#include "commands/command.h"
#include "commands/query.h"
#include "local/owner_error.h"
#include "model/date.h"
#include "model/result.h"

namespace planner::cli {

class OwnerChannel {
 public:
  virtual ~OwnerChannel() = default;
  // Sends one Execute request with the caller's local date.
  virtual Result<CommandResult, LocalError> execute(const Command& command, Date today) = 0;
  // Sends one Query request with the caller's local date.
  virtual Result<QueryResult, LocalError> query(const Query& query, Date today) = 0;
};

// The channel to the default profile's owner, starting one when none answers.
Result<std::unique_ptr<OwnerChannel>, LocalError> open_owner_channel();

}  // namespace planner::cli
