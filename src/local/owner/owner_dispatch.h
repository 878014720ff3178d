#pragma once
// Carries out one client request against the owner state. The caller holds the owner's
// lock for the whole call and signals state_changed afterwards as the request thread does.

#include <cstdint>
#include <string>
#include <variant>

#include "base/result.h"
#include "commands/command.h"
#include "commands/query.h"
#include "local/posix/io_error.h"
#include "local/protocol/request.h"
#include "local/protocol/versioned.h"
#include "local/state/owner_state.h"
#include "sync/records/sync_status.h"

namespace planner {

// An Ok reply holding the owner's current plan, which stays where it is: encoding reads it
// in place (under the lock) instead of copying a whole plan.
struct CurrentPlanReply {
  Marker marker;
  const Plan* plan = nullptr;
};

// The typed reply of one request, before it becomes JSON.
using DispatchReply = std::variant<OwnerReply<std::uint32_t>, OwnerReply<std::uint64_t>, OwnerReply<Unit>,
                                   OwnerReply<Plan>, CurrentPlanReply, OwnerReply<SyncStatus>, OwnerReply<SyncReview>,
                                   OwnerReply<QueryResult>, OwnerReply<CommandResult>>;

// Runs the journal recovery step, then the request (whose submitted plan is moved out).
// A failed recovery is the reply and the request is not carried out. Cannot fail.
DispatchReply dispatch_request(OwnerState& state, Request& request);

// The reply as compact JSON. Errors: the encoder's.
Result<std::string, IoError> encode_dispatch_reply(const DispatchReply& reply);

// dispatch_request, then encode_dispatch_reply, both under the caller's lock.
Result<std::string, IoError> dispatch_owner_request(OwnerState& state, Request& request);

}  // namespace planner
