#pragma once
// The synchronisation step after each exchange: a read ends in nothing, a push, a pull or
// an archived conflict pair; the answer to a write is accepted or recorded; failures back
// off. There is no merge: when both sides changed, both are archived for the user.

#include <cstdint>
#include <optional>

#include "records/entry.h"
#include "records/resolution.h"
#include "sync/exchange.h"
#include "sync/sync_engine.h"
#include "sync/sync_host.h"

namespace planner {

// What a read decided.
enum class SyncAction : std::uint8_t { Nothing, Push, Pull, Conflict };

// How a step ended; its value is the step code the owner publishes. Stale (1): the plan
// changed while the read was on the wire, so nothing was decided. Adopted (2): the
// server's snapshot was taken into the plan.
enum class StepOutcome : std::uint8_t { Settled, Stale, Adopted };

// The outcome of a resolution that returned no problem: Adopted when the server's side was
// taken into the plan (a problem the engine still reports then concerns only its record).
inline StepOutcome resolution_outcome(Resolution side) {
  return side == Resolution::Server ? StepOutcome::Adopted : StepOutcome::Settled;
}

// The decision of a read from the agreed state `base`, the local snapshot and the server's
// state. `after_conflict`: the last write was answered 409, so only an unchanged server
// lets a local change through. `housekeeping_only`: the local side changed only by the
// owner's automatic changes, so a changed server wins. Pure.
SyncAction decide_sync_action(const std::optional<RemoteState>& base, const SyncSnapshot& local,
                              const RemoteState& remote, bool after_conflict, bool housekeeping_only);

// Feeds one exchange result to the engine: updates the configured origin's record in
// memory and in sync.json, and for a pull the host's plan. Never fails: a problem ends
// on the engine's issue with its back-off. A result that does not answer the exchange in
// flight is Protocol. `now` is the time of the call on the engine's clock.
StepOutcome apply_exchange_result(SyncEngine& engine, SyncClock now, SyncHost& host, ExchangeResult result);

}  // namespace planner
