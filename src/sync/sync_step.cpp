/*
 * Turns the result of one finished exchange into the origin's next record, write gate and retry
 * time, which next_wakeup_delay then reads. apply_exchange_result clears the in-flight mark and
 * the old issue, and apply_result routes the result by its kind. A read is validated, checked for
 * staleness and decided before its record is stored, while a write answer replaces the pending
 * write with a new base or a rejection. Both paths edit a copy of the record, so a return before
 * the store call leaves the journal as it was.
 */
#include "sync/sync_step.h"

#include <chrono>
#include <limits>
#include <utility>

#include "sync/journal_records.h"
#include "sync/shared_snapshot.h"

namespace planner {

namespace {

constexpr SyncClock kStaleReadDelay = std::chrono::milliseconds(500);
constexpr SyncClock kPollInterval = std::chrono::seconds(15);

// How a step ended: its outcome, and the problem that makes it a failed one.
struct StepEnd {
  StepOutcome outcome = StepOutcome::Settled;
  std::optional<Issue> failure;
};

StepEnd fail(Issue issue) { return StepEnd{StepOutcome::Settled, issue}; }
StepEnd fail(IssueKind kind) { return fail(Issue::of(kind)); }

bool same_snapshot(const std::optional<SyncSnapshot>& a, const std::optional<SyncSnapshot>& b) { return a == b; }

bool origin_has_pending_write(const SyncEngine& engine) {
  const Entry* entry = engine.origin_entry();
  return entry && entry->pending;
}

// A conflict keeps the pending write in the record but closes the gate, so the next exchange is a
// read, and that read decides afresh instead of confirming the write.
StepEnd apply_write_answer(SyncEngine& engine, SyncHost& host, const ExchangeResult& result) {
  if (std::holds_alternative<WriteConflict>(result)) {
    engine.write_gate = WriteGate::AfterConflict;
    engine.retry_at = SyncClock{0};
    return {};
  }
  const Entry* current = engine.origin_entry();
  if (!current || !current->pending) return fail(IssueKind::Protocol);
  Entry entry = *current;
  SnapshotWrite write = std::move(*entry.pending);
  entry.pending.reset();
  if (const auto* written = std::get_if<Written>(&result)) {
    // An accepted write must raise the revision by exactly one: a write based on 7 may only be
    // answered with 8. The maximum is excluded first because adding one would wrap to 0.
    if (write.base_revision == std::numeric_limits<std::uint64_t>::max() ||
        written->revision != write.base_revision + 1) {
      return fail(IssueKind::Protocol);
    }
    // The housekeeping record outlives an accepted housekeeping write only when its result differs
    // from what was written, meaning that there are automatic changes the server has not received
    // yet.
    bool keep_housekeeping =
        entry.pending_housekeeping && entry.housekeeping && entry.housekeeping->after != write.snapshot;
    if (!keep_housekeeping) entry.housekeeping.reset();
    entry.base = RemoteState{written->revision, std::move(write.snapshot)};
  } else {
    // The base stays as it was. The refused snapshot is kept so that a later read can recognise
    // the same content and not push it again.
    entry.rejected = RejectedWrite{std::move(write.snapshot), std::get<WriteRejected>(result).status};
  }
  // The flag belongs to the write that has just been answered.
  entry.pending_housekeeping = false;
  if (auto stored = store_sync_entry(engine, host, std::move(entry)); !stored.ok()) return fail(stored.error());
  engine.retry_at = SyncClock{0};
  return {};
}

// The end of every decided read: the gate opens, and the next exchange is the pending
// write at once or the next read after the polling interval. A problem left standing by
// the pull's store makes the step a failed one.
StepEnd finish_read(SyncEngine& engine, SyncClock now, StepOutcome outcome) {
  engine.write_gate = WriteGate::Confirmed;
  // The caller cleared the issue before this step, so one found here was raised during it.
  if (engine.issue) {
    engine.retry_at = now + kStaleReadDelay;
    return StepEnd{outcome, engine.issue};
  }
  engine.retry_at = origin_has_pending_write(engine) ? now : now + kPollInterval;
  return StepEnd{outcome, std::nullopt};
}

// Whether a pending write still fits the server: the server has not gone back, nor holds
// other content at the agreed revision.
bool confirms_pending_write(const Entry& entry, const RemoteState& remote) {
  // With a base at revision 5, a server at 6 confirms the write, one at 4 does not, and one at 5
  // does only with equal content.
  if (!entry.base) return true;
  if (remote.revision != entry.base->revision) return remote.revision > entry.base->revision;
  return same_snapshot(remote.snapshot, entry.base->snapshot);
}

StepEnd apply_read_answer(SyncEngine& engine, SyncClock now, SyncHost& host, const Fetched& fetched) {
  const RemoteState& remote = fetched.remote;
  if (!remote_state_is_valid(remote)) return fail(IssueKind::Protocol);
  SyncSnapshot local = snapshot_of_plan(host.plan());
  // The answer belongs to the snapshot sent with the read. If the plan has changed since, deciding
  // on it would mix two states, so the read is repeated shortly and the gate stays untouched.
  if (local != fetched.local) {
    engine.retry_at = now + kStaleReadDelay;
    return StepEnd{StepOutcome::Stale, std::nullopt};
  }

  const Entry* current = engine.origin_entry();
  // A stored write goes out before newer local changes are looked at; a later read compares those
  // with the base it leaves. After a conflict this shortcut is closed, since the same write would
  // meet the same server state.
  if (current && current->pending && engine.write_gate != WriteGate::AfterConflict &&
      confirms_pending_write(*current, remote)) {
    return finish_read(engine, now, StepOutcome::Settled);
  }
  if (!check_sync_limits(local).ok()) return fail(IssueKind::LocalSnapshot);
  if (!engine.origin) return fail(IssueKind::Config);

  const bool needs_verification = host.origin_needs_verification(*engine.origin);
  const bool housekeeping_only = !needs_verification && current && entry_matches_housekeeping(*current, local);
  const std::optional<RemoteState> base = current ? current->base : std::nullopt;
  // Without a base the revision counts as 0, so on an unverified origin differing content at
  // revision 1 or above becomes a conflict, even when the local plan is blank.
  const std::uint64_t base_revision = base ? base->revision : 0;
  SyncAction action;
  if (needs_verification && remote.revision > base_revision && (!remote.snapshot || *remote.snapshot != local)) {
    // An origin not yet verified never takes or overwrites newer server content by itself.
    action = SyncAction::Conflict;
  } else {
    action = decide_sync_action(base, local, remote, engine.write_gate == WriteGate::AfterConflict, housekeeping_only);
  }

  if (current) {
    // Nothing in the record would change, so the durable write is skipped; otherwise each poll
    // would rewrite the file.
    bool agreed = action == SyncAction::Nothing && current->base && current->base->revision == remote.revision &&
                  same_snapshot(current->base->snapshot, remote.snapshot) && !current->pending && !current->rejected &&
                  !(needs_verification && current->housekeeping);
    // The server has already refused exactly this content. Pushing waits until the local snapshot
    // differs from the rejected one.
    bool refused_again = action == SyncAction::Push && current->rejected && current->rejected->snapshot == local;
    if (agreed || refused_again) return finish_read(engine, now, StepOutcome::Settled);
  }

  Entry entry = current ? *current : Entry{};
  entry.pending.reset();
  entry.pending_housekeeping = false;
  entry.rejected.reset();
  // Only a push made purely of automatic changes still needs the housekeeping record, which
  // apply_write_answer examines when the answer arrives.
  if (!(action == SyncAction::Push && housekeeping_only)) entry.housekeeping.reset();
  StepOutcome outcome = StepOutcome::Settled;
  Status<Issue> stored = Unit{};
  switch (action) {
    case SyncAction::Nothing:
      entry.base = remote;
      stored = store_sync_entry(engine, host, std::move(entry));
      break;
    case SyncAction::Push: {
      // The write is based on the revision just read, which is also stored as the base, so the
      // answer can be checked against it.
      auto write = new_snapshot_write(engine.random_source, remote.revision, std::move(local));
      if (!write.ok()) return fail(write.error());
      entry.pending = std::move(write).value();
      entry.pending_housekeeping = housekeeping_only;
      entry.base = remote;
      engine.write_gate = WriteGate::Confirmed;
      stored = store_sync_entry(engine, host, std::move(entry));
      break;
    }
    case SyncAction::Pull:
      entry.base = remote;
      stored = adopt_server_snapshot(engine, host, std::move(entry));
      outcome = StepOutcome::Adopted;
      break;
    case SyncAction::Conflict:
      // The index is taken before the copy is appended: with two copies stored, it is 2 and names
      // the new third one.
      entry.active_conflict = entry.copies.size();
      entry.copies.push_back(ConflictCopy{std::move(local), remote});
      stored = store_sync_entry(engine, host, std::move(entry));
      break;
  }
  if (!stored.ok()) return fail(stored.error());
  return finish_read(engine, now, outcome);
}

StepEnd apply_result(SyncEngine& engine, SyncClock now, SyncHost& host, InFlight was, const ExchangeResult& result) {
  if (was == InFlight::None) return fail(IssueKind::Protocol);
  if (const auto* failed = std::get_if<ExchangeFailed>(&result)) return fail(failed->issue);
  if (const auto* fetched = std::get_if<Fetched>(&result)) {
    if (was != InFlight::Read) return fail(IssueKind::Protocol);
    return apply_read_answer(engine, now, host, *fetched);
  }
  if (was != InFlight::Write) return fail(IssueKind::Protocol);
  return apply_write_answer(engine, host, result);
}

}  // namespace

// Equal content always settles unless the server went back or changed content at the agreed
// revision. With base A, local B and server A the result is a push; with server C it is a
// conflict, or a pull if B came only from housekeeping.
SyncAction decide_sync_action(const std::optional<RemoteState>& base, const SyncSnapshot& local,
                              const RemoteState& remote, bool after_conflict, bool housekeeping_only) {
  const bool local_blank = snapshot_is_blank(local);
  if (!base) {
    if (!remote.snapshot) return local_blank ? SyncAction::Nothing : SyncAction::Push;
    if (*remote.snapshot == local) return SyncAction::Nothing;
    return local_blank ? SyncAction::Pull : SyncAction::Conflict;
  }
  if (remote.revision < base->revision) return SyncAction::Conflict;
  if (remote.revision == base->revision && !same_snapshot(remote.snapshot, base->snapshot)) {
    return SyncAction::Conflict;
  }
  if (remote.snapshot) {
    if (*remote.snapshot == local) return SyncAction::Nothing;
    if (base->snapshot) {
      const bool server_unchanged = *base->snapshot == *remote.snapshot;
      // After a refused write, differing content is archived, except for housekeeping changes over
      // server content that still equals the base.
      if (after_conflict && (!housekeeping_only || server_unchanged)) return SyncAction::Conflict;
      if (*base->snapshot == local) return server_unchanged ? SyncAction::Nothing : SyncAction::Pull;
      if (server_unchanged) return SyncAction::Push;
      return housekeeping_only ? SyncAction::Pull : SyncAction::Conflict;
    }
    if (after_conflict && !housekeeping_only) return SyncAction::Conflict;
    if (local_blank || housekeeping_only) return SyncAction::Pull;
    return SyncAction::Conflict;
  }
  // The server holds no snapshot here, so a local plan with content can be pushed without
  // replacing anything.
  if (after_conflict) return SyncAction::Conflict;
  return local_blank ? SyncAction::Nothing : SyncAction::Push;
}

StepOutcome apply_exchange_result(SyncEngine& engine, SyncClock now, SyncHost& host, ExchangeResult result) {
  const InFlight was = engine.in_flight;
  // Cleared before any early return, as a mark left behind would stop all further exchanges.
  engine.in_flight = InFlight::None;
  engine.issue.reset();
  StepEnd end = apply_result(engine, now, host, was, result);
  if (end.failure) {
    engine.record_failure(now, *end.failure);
  } else if (!origin_has_pending_write(engine)) {
    // While a write is still pending the failure count stays, so the successful reads between
    // failing writes do not reset it.
    engine.failures = 0;
  }
  // Comes last so that it sees the plan a pull has just put in place.
  check_next_id_limit(engine, host.plan());
  return end.outcome;
}

}  // namespace planner
