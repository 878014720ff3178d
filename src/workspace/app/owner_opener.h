#pragma once
// How the window reaches the profile's owner. Every request is one exchange on a connection
// of its own (an owner is started when none answers) and blocks, so only worker threads
// make them; one shared channel is used by every job and the events thread at once.

#include <functional>
#include <memory>
#include <string>

#include "base/result.h"
#include "client/owner_channel.h"
#include "platform/thread_start.h"

namespace planner::workspace {

using SharedOwner = std::shared_ptr<const OwnerChannel>;

// Finds the profile and makes sure an owner runs and answers (the first step of opening
// the workspace link). The channel starts no owner once `closing` is set (the link that
// uses it is being dropped). Errors: the LocalError that stopped it.
using OwnerOpener = std::function<Result<SharedOwner, LocalError>(const StopFlag& closing)>;

// The owner of the current user's default profile, started from this program when none
// answers.
OwnerOpener default_owner_opener();
// The owner of an explicit profile, started from `executable` (tests).
OwnerOpener owner_opener_at(std::string profile_path, std::string executable);

}  // namespace planner::workspace
