#pragma once
// The profile owner's thirteen requests as one interface. OwnerClient sends them to the real
// owner; tests put a fake in its place (client/testing/fake_owner.h).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "base/date.h"
#include "base/result.h"
#include "commands/command.h"
#include "commands/query.h"
#include "model/plan.h"
#include "profile/profile_identity.h"
#include "protocol/local_error.h"
#include "protocol/request.h"
#include "protocol/versioned.h"
#include "records/sync_status.h"

namespace planner {

// An archived pair asked for by its origin and zero-based index.
using PairTarget = std::pair<std::string, std::uint64_t>;

// Every operation makes one request and returns the owner's reply with the owner's marker;
// a broken exchange is a LocalError too (UnknownOutcome for a mutating request, Unavailable
// for the others). Implementations may be called from several threads at once.
class OwnerChannel {
 public:
  virtual ~OwnerChannel() = default;

  // The identity of the profile directory the owner serves, when this channel knows it:
  // copies the user saves are refused inside it (write_plan_copy).
  virtual std::optional<ProfileIdentity> profile_identity() const { return std::nullopt; }

  // The owner's process id.
  virtual OwnerReply<std::uint32_t> info() const = 0;
  // The owner's current plan.
  virtual OwnerReply<Plan> desktop() const = 0;
  // Holds the reply until the owner's marker or synchronisation generation differs from
  // `seen`, or for at most 45 seconds; the value is the synchronisation generation.
  virtual OwnerReply<std::uint64_t> wait(const Changes& seen) const = 0;
  // Stores `plan` when `based_on` is the owner's current marker; the stored plan.
  virtual OwnerReply<Plan> save_snapshot(const Marker& based_on, const Plan& plan) const = 0;
  virtual OwnerReply<SyncStatus> sync_status() const = 0;
  // The synchronisation status and the pair at `target`, or the active pair without one. A
  // target naming no pair gives a review without a pair, not an error.
  virtual OwnerReply<SyncReview> review(const std::optional<PairTarget>& target) const = 0;
  virtual OwnerReply<Unit> sync_now() const = 0;
  // Conflict when that origin's pair at the index is not there or its pair ID differs.
  virtual OwnerReply<Unit> resolve(const PairChoice& choice) const = 0;
  // The plan of the chosen side of an archived pair.
  virtual OwnerReply<Plan> copy(const PairChoice& choice) const = 0;
  virtual OwnerReply<Plan> snapshot() const = 0;
  // A query or a command evaluated on the caller's local date.
  virtual OwnerReply<QueryResult> query(const Query& query, Date today) const = 0;
  virtual OwnerReply<CommandResult> execute(const Command& command, Date today) const = 0;
  virtual OwnerReply<Unit> replace(const Marker& based_on, const Plan& plan) const = 0;

 protected:
  OwnerChannel() = default;
  OwnerChannel(const OwnerChannel&) = default;
  OwnerChannel& operator=(const OwnerChannel&) = default;
};

}  // namespace planner
