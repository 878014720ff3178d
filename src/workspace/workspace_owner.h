#pragma once
// What the window asks of the profile's owner. Every call is one request on a connection of
// its own (an owner is started when none answers) and blocks, so only worker threads make
// them; one shared owner handle is used by every job and the events thread at once.

#include <cstdint>
#include <functional>
#include <memory>

#include "local/owner_client.h"
#include "local/request.h"
#include "local/versioned.h"
#include "model/plan.h"
#include "sync/sync_status.h"

namespace planner::workspace {

class WorkspaceOwner {
 public:
  virtual ~WorkspaceOwner() = default;
  // The owner's plan with its marker.
  virtual OwnerReply<Plan> desktop() const = 0;
  // The synchronisation status with the owner's current plan marker.
  virtual OwnerReply<SyncStatus> sync_status() const = 0;
  // Stores `plan` when `based_on` is the owner's current marker; Conflict otherwise.
  virtual OwnerReply<Plan> save_snapshot(const Marker& based_on, const Plan& plan) const = 0;
  // Returns once the owner's marker or synchronisation generation differs from `seen`, or
  // after the owner's time limit; the value is the generation.
  virtual OwnerReply<std::uint64_t> wait(const Changes& seen) const = 0;
  virtual OwnerReply<Unit> sync_now() const = 0;
  virtual OwnerReply<Unit> resolve(const PairChoice& choice) const = 0;
  virtual OwnerReply<Plan> copy(const PairChoice& choice) const = 0;
};

using SharedOwner = std::shared_ptr<const WorkspaceOwner>;

// Finds the profile and makes sure an owner runs and answers (the first step of opening
// the workspace link). Errors: the LocalError that stopped it.
using OwnerOpener = std::function<Result<SharedOwner, LocalError>()>;

// The owner of the current user's default profile, started from this program when none
// answers.
OwnerOpener default_owner_opener();
// The owner of an explicit profile, started from `executable` (tests).
OwnerOpener owner_opener_at(std::string profile_path, std::string executable);

}  // namespace planner::workspace
