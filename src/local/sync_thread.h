#pragma once
// The "local-sync" thread: drives the synchronisation engine for a configured server,
// exchanging with the server outside the owner's lock.

#include <memory>

#include "local/state/owner_shared.h"
#include "sync/config.h"

namespace planner {

// Starts the thread for a configuration that names a server; it runs until the process
// ends. The owner's start-up calls this after its listener is bound.
void start_sync_thread(std::shared_ptr<OwnerShared> shared, SyncConfig config);

}  // namespace planner
