#include "local/sync_thread.h"

namespace planner {

// No HTTPS exchange is built into this version: a configured server is recorded in the
// status, but nothing is exchanged with it.
void start_sync_thread(std::shared_ptr<OwnerShared>, SyncConfig) {}

}  // namespace planner
