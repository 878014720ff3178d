#pragma once
// The one line of text that tells the user where synchronisation stands.

#include <string>

#include "records/sync_status.h"

namespace planner::workspace {

// The first that applies: an active conflict, the problem's message, a write the server
// refused, an exchange under way, the revision last agreed on, synchronisation not
// configured, waiting for the first exchange. Built in the current language at each call,
// so a language switch shows on the next frame without a new read.
std::string sync_status_text(const SyncStatus& status);

}  // namespace planner::workspace
