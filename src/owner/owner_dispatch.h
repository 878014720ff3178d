#pragma once
// Carries out one client request against the owner state. The caller holds the owner's
// lock for the whole call and signals state_changed afterwards as the request thread does.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "base/result.h"
#include "commands/command.h"
#include "commands/query.h"
#include "owner/state/command_queue.h"
#include "owner/state/owner_state.h"
#include "platform/io_error.h"
#include "protocol/request.h"
#include "protocol/versioned.h"
#include "records/sync_status.h"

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
// A reply of the current plan is written into `buffer` (see encode_plan_ref_reply).
Result<std::string, IoError> encode_dispatch_reply(const DispatchReply& reply, std::string buffer = {});

// dispatch_request, then encode_dispatch_reply, both under the caller's lock.
Result<std::string, IoError> dispatch_owner_request(OwnerState& state, Request& request, std::string buffer = {});

// Carries out Execute requests that arrived together, in their order, and sets each one's
// reply: the reply it would get carried out alone after the ones before it. When they can
// be stored together (OwnerState::can_commit_edits_together) one write stores them all and
// no reply is set before it is in place; when that write leaves the old file, everything is
// taken back and each is carried out again on its own. A write whose file is in place but
// whose directory could not be flushed answers every stored command with that
// UnknownOutcome. Cannot fail.
void dispatch_commands(OwnerState& state, const std::vector<QueuedCommand*>& commands);

}  // namespace planner
