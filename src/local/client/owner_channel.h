#pragma once
// What the command line needs of the profile's owner: one exchange per operation.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/date.h"
#include "base/result.h"
#include "commands/command.h"
#include "commands/query.h"
#include "local/protocol/local_error.h"
#include "local/protocol/request.h"
#include "sync/records/sync_status.h"

namespace planner::cli {

// An archived pair asked for by its origin and zero-based index.
using PairTarget = std::pair<std::string, std::uint64_t>;

class OwnerChannel {
 public:
  virtual ~OwnerChannel() = default;
  // Sends one Execute request with the caller's local date.
  virtual Result<CommandResult, LocalError> execute(const Command& command, Date today) = 0;
  // Sends one Query request with the caller's local date.
  virtual Result<QueryResult, LocalError> query(const Query& query, Date today) = 0;
  // Sends one Review request: the synchronisation status and the pair at `target`, or the
  // active pair without one. A target naming no pair gives a review without a pair, not an
  // error. Changes nothing in the owner.
  virtual Result<SyncReview, LocalError> review(const std::optional<PairTarget>& target) = 0;
  // Sends one Resolve request (mutating). Conflict when that origin's active pair is not the
  // pair at the index or its pair ID differs; UnknownOutcome when the exchange broke after
  // the request was sent.
  virtual Status<LocalError> resolve(const PairChoice& choice) = 0;
};

// The channel to the default profile's owner, starting one when none answers.
Result<std::unique_ptr<OwnerChannel>, LocalError> open_owner_channel();

}  // namespace planner::cli
