/*
 * Runs the synchronisation of one owner state as a loop of short steps. owner_worker keeps the
 * state lock through its loop and calls advance_sync, which takes in the result of the last
 * exchange, if there is one, and returns what comes next: idling, a timed wait or a new exchange.
 * Waits give up the lock, and so does an exchange, whose result is kept in a local `held` until
 * the next step applies it. The plan can therefore change between a request and its result, which
 * is why a result is checked against the current plan.
 */
#include "owner/sync_thread.h"

#include <chrono>
#include <utility>

#include "https/https_exchange.h"
#include "model/plan_compare.h"
#include "owner/sync_report.h"
#include "platform/thread_start.h"
#include "sync/shared_snapshot.h"
#include "sync/sync_step.h"

namespace planner {

namespace {

constexpr std::chrono::seconds kStepRetryDelay{1};

// A first read of an origin not yet verified, by a profile whose clock has changed the
// plan by itself before it ever synchronised: the plan goes back to its shared state from
// before those changes, so that they do not count as the user's.
Status<LocalError> restore_before_clock(OwnerState& state, const Fetched& fetched) {
  // The early returns below leave the plan alone and let the engine judge the read as it stands.
  SyncFields& fields = state.sync_fields;
  const std::optional<std::string>& origin = state.sync_engine.origin;
  if (!fields.legacy_before_clock || !origin || !state.origin_needs_verification(*origin)) return Unit{};
  if (state.plan().next_id >= kSyncNextIdLimit || !remote_state_is_valid(fetched.remote)) return Unit{};
  // The plan has changed since this read was requested, so going back now would also drop that
  // newer change.
  if (fetched.local != snapshot_of_plan(state.plan())) return Unit{};
  auto valid = validate_snapshot(*fields.legacy_before_clock);
  if (!valid.ok()) return err(LocalError::confirmation_pending(valid.error()));
  Plan plan = state.plan();
  apply_snapshot(*fields.legacy_before_clock, plan);
  // Taken out before the commit, because the workspace file is written with the plan and these
  // fields together; the copy is put back if the plan was not replaced.
  SyncSnapshot legacy = std::move(*fields.legacy_before_clock);
  fields.legacy_before_clock.reset();
  const Marker marker = state.marker;
  Status<LocalError> committed = state.commit_clock_plan(std::move(plan));
  // A plan that reached the disk stays in place even when the commit reports an error.
  if (!committed.ok() && state.marker == marker) fields.legacy_before_clock = std::move(legacy);
  return committed;
}

// After a clean read, an origin the profile had never verified counts as verified.
Status<LocalError> verify_origin(OwnerState& state) {
  const SyncEngine& engine = state.sync_engine;
  const Entry* entry = engine.origin_entry();
  if (!entry || entry->active_conflict || entry->pending || entry->rejected) return Unit{};
  if (state.sync_fields.atomic_sync_since_creation || !engine.origin) return Unit{};
  // insert reports false for an origin already in the set, so repeated clean reads cost no write.
  if (!state.sync_fields.verified_sync_origins.insert(*engine.origin).second) return Unit{};
  if (auto written = state.write_workspace_metadata(); !written.ok()) {
    // Keeps memory in step with the file, so that the next clean read tries the verification
    // again.
    sync_map_remove_key(state.sync_fields.verified_sync_origins, *engine.origin);
    return written;
  }
  return Unit{};
}

}  // namespace

Result<SyncStep, LocalError> advance_sync(OwnerState& state, std::optional<ExchangeResult>& held) {
  PLANNER_TRY(state.recover_workspace_journal());
  SyncEngine& engine = state.sync_engine;
  if (held) {
    if (const auto* fetched = std::get_if<Fetched>(&*held)) {
      // A restored plan no longer equals the one the read was made with, so the engine finds the
      // result stale and a fresh read follows.
      PLANNER_TRY(restore_before_clock(state, *fetched));
    }
    ExchangeResult result = std::move(*held);
    // A moved-from optional still holds a value; without the reset the next step would apply the
    // emptied result.
    held.reset();
    const bool was_read = std::holds_alternative<Fetched>(result);
    const StepOutcome outcome = apply_exchange_result(engine, state.elapsed(), state, std::move(result));
    publish_sync_report(state, engine.issue, static_cast<std::uint8_t>(outcome));
    // The recovery at the start of the next step tries to store the missing record again.
    if (engine.issue && state.sync_fields.incoming_sync) return SyncStep(SyncWaitFor{kStepRetryDelay});
    PLANNER_TRY(state.recover_workspace_journal());
    if (was_read && outcome != StepOutcome::Stale && !engine.issue) {
      PLANNER_TRY(verify_origin(state));
    }
  }
  return next_wakeup_delay(engine, state.elapsed(), state.plan());
}

void owner_worker(std::shared_ptr<OwnerShared> shared, SyncConfig config, ExchangeFunction exchange,
                  const std::atomic<bool>* stop) {
  if (!exchange)
    exchange = [](SyncConfig copy, ExchangeRequest request) {
      return exchange_snapshot(std::move(copy), std::move(request));
    };
  shared->with_state_lock([&](OwnerState& state, std::unique_lock<std::mutex>& lock) {
    std::optional<ExchangeResult> held;
    while (!(stop && stop->load())) {
      const Marker marker = state.marker;
      const std::uint64_t generation = state.sync_generation;
      // A result counts as a change by itself: a repeated failure of the same kind moves neither
      // marker nor generation, yet the engine's state differs.
      const bool had_result = held.has_value();
      auto step = advance_sync(state, held);
      if (had_result || state.marker != marker || state.sync_generation != generation) {
        shared->state_changed.notify_all();
      }
      if (!step.ok()) {
        shared->state_changed.wait_for(lock, kStepRetryDelay);
        continue;
      }
      SyncStep next = std::move(step).value();
      if (std::holds_alternative<SyncIdle>(next)) {
        // There is no deadline here, so whoever changes the state must notify state_changed for
        // the change to be noticed.
        shared->state_changed.wait(lock);
      } else if (const auto* wait = std::get_if<SyncWaitFor>(&next)) {
        shared->state_changed.wait_for(lock, wait->delay);
      } else {
        // The request is moved into a local, so nothing of the state is used while the lock is
        // released.
        ExchangeRequest request = std::move(std::get<SyncExchange>(next).request);
        lock.unlock();
        ExchangeResult result = exchange(config, std::move(request));
        lock.lock();
        held = std::move(result);
      }
    }
  });
}

Status<IoError> start_sync_thread(std::shared_ptr<OwnerShared> shared, SyncConfig config) {
  return start_named_thread("local-sync", [shared = std::move(shared), config = std::move(config)]() mutable {
    owner_worker(std::move(shared), std::move(config));
  });
}

}  // namespace planner
