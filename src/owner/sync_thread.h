#pragma once
// The "local-sync" thread: drives the synchronisation engine for a configured server. Each
// step runs under the owner's lock; each HTTPS exchange runs outside it, so requests and
// the clock proceed while the server is slow.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "base/result.h"
#include "owner/state/owner_shared.h"
#include "protocol/local_error.h"
#include "sync/config.h"
#include "sync/exchange.h"
#include "sync/sync_schedule.h"

namespace planner {

// Performs one exchange with the server; exchange_snapshot unless a test says otherwise.
using ExchangeFunction = std::function<ExchangeResult(SyncConfig, ExchangeRequest)>;

// One step, with the owner's lock held: the journal recovery, then the held result (taken
// out of `held`) fed to the engine, its problem published, and a clean read from an origin
// not yet verified recorded as verifying it; last the choice of the next step. A standing
// problem while a pulled plan still waits for its record gives a wait of 1 second. Errors:
// the recovery's ConfirmationPending (the result then stays held), the first-contact
// restore's (likewise), the metadata write's.
Result<SyncStep, LocalError> advance_sync(OwnerState& state, std::optional<ExchangeResult>& held);

// The thread's body: steps, exchanges outside the lock and sleeps on state_changed until
// the next deadline or change; a failed step is retried after 1 second. Never returns,
// unless `stop` is given, set, and the thread woken (tests).
void owner_worker(std::shared_ptr<OwnerShared> shared, SyncConfig config, ExchangeFunction exchange = nullptr,
                  const std::atomic<bool>* stop = nullptr);

// Starts "local-sync" for a configuration that names a server; it runs until the process
// ends. Errors: the system's refusal to start a thread.
Status<IoError> start_sync_thread(std::shared_ptr<OwnerShared> shared, SyncConfig config);

}  // namespace planner
