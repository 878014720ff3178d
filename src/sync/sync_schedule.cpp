/*
 * Picks the next step by testing the blocking states first, then the retry time, then write
 * against read; apply_exchange_result must later clear the in-flight mark set here, or each
 * further call stays idle.
 */
#include "sync/sync_schedule.h"

#include "sync/shared_snapshot.h"

namespace planner {

SyncStep next_wakeup_delay(SyncEngine& engine, SyncClock elapsed, const Plan& plan) {
  if (!engine.origin || !engine.entries_usable) return SyncIdle{};
  const Entry* entry = engine.origin_entry();
  if (entry && entry->active_conflict) return SyncIdle{};
  if (engine.in_flight != InFlight::None) return SyncIdle{};
  if (engine.retry_at > elapsed) return SyncWaitFor{engine.retry_at - elapsed};
  if (entry && entry->pending && engine.write_gate == WriteGate::Confirmed) {
    engine.in_flight = InFlight::Write;
    return SyncExchange{WriteRequest{*entry->pending}};
  }
  engine.in_flight = InFlight::Read;
  return SyncExchange{ReadRequest{snapshot_of_plan(plan)}};
}

}  // namespace planner
