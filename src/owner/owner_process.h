#pragma once
// The local owner process: `--local-owner DIR` makes a process the owner of that profile.
// It writes exactly one start-up frame on its standard output and then serves the
// profile's clients until serving fails.

#include <chrono>
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"
#include "owner/request_thread.h"
#include "profile/storage_error.h"
#include "protocol/versioned.h"

namespace planner {

struct OwnerOptions {
  // The longest sleep of a Wait request and the time a connection has to deliver its
  // request; shortened only by tests.
  RequestLimits limits;
  // The pause before accepting again after a failure for want of descriptors or memory.
  std::chrono::nanoseconds accept_backoff = std::chrono::milliseconds(100);
};

// Whether the command line is an owner start: false when its first argument after the
// program is not exactly --local-owner; true when the owner ran and ended normally
// (another owner already serves the profile). Errors: "expected owner profile directory"
// when no or more than one argument follows --local-owner (nothing is written to standard
// output); run_local_owner's error.
Result<bool, AnyError> run_owner_if_requested(std::span<const std::string> argv, const OwnerOptions& options = {});

// Runs the owner of the profile directory (made absolute; created when missing): takes the
// start lock, answers Ok and returns when another owner already serves the profile, else
// takes the profile lock, loads the profile, binds the listener, releases the start lock,
// starts the clock, reminder and (for a configured server) synchronisation threads, answers
// Ok and serves. Returns normally only when another owner serves. Errors: the start-up
// failure (after an Err start-up reply) or the accept loop's failure.
Status<AnyError> run_local_owner(std::string_view profile_path, const OwnerOptions& options = {});

// Writes the start-up reply as one frame on standard output; failures are ignored.
void write_startup_reply(const StartupReply& reply);

}  // namespace planner
