#pragma once
// When the next exchange happens and what it is.

#include <variant>

#include "model/plan.h"
#include "sync/exchange.h"
#include "sync/sync_engine.h"

namespace planner {

// Nothing to do until something changes.
struct SyncIdle {
  bool operator==(const SyncIdle&) const = default;
};

// Nothing to do for this long.
struct SyncWaitFor {
  SyncClock delay{0};

  bool operator==(const SyncWaitFor&) const = default;
};

// An exchange to perform now, outside the owner's lock.
struct SyncExchange {
  ExchangeRequest request;

  bool operator==(const SyncExchange&) const = default;
};

using SyncStep = std::variant<SyncIdle, SyncWaitFor, SyncExchange>;

// The next step at `elapsed` on the engine's clock: idle without an origin, with unusable
// records, while a conflict pair waits for the user or while an exchange is in flight;
// a wait until the retry time; otherwise the pending write when a read has confirmed it,
// else a read carrying the plan's snapshot. A chosen exchange is marked in flight.
SyncStep next_wakeup_delay(SyncEngine& engine, SyncClock elapsed, const Plan& plan);

}  // namespace planner
