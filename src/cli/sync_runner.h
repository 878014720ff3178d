#pragma once
// Answers `sync status` (with an optional pair view or export) and `sync resolve` through
// the profile's owner.

#include "base/result.h"
#include "cli/args/cli.h"
#include "client/owner_channel.h"
#include "protocol/local_error.h"

namespace planner::cli {

// Runs one synchronisation command and prints its answer; the exit status (0, or 1 after a
// diagnostic it printed: copy_not_found, conflict, file_exists, export_error, output_error,
// committed_output_error), or the owner's error for the caller to print.
Result<int, LocalError> run_sync_command(bool json, const SyncCommand& command, const OwnerChannel& owner);

}  // namespace planner::cli
