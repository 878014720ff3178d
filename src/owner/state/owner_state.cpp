/*
 * Keeps the plan, the sync fields and the sync engine in memory in step with workspace.json and
 * sync.json. Plan changes are written first; once the new file is in place the marker advances,
 * and otherwise the fields changed for the write are put back. A pull stores its incoming_sync
 * record in the same write as the server's plan, before the journal is published, so
 * recover_workspace_journal can finish it after a restart. The methods share plan_, sync_fields,
 * marker and sync_engine without locking here, so calls must be serialised by the caller.
 */
#include "owner/state/owner_state.h"

#include <cstdlib>

#include "model/normalize.h"
#include "model/plan_validation.h"
#include "records/issue_message.h"
#include "sync/journal_records.h"
#include "sync/shared_snapshot.h"

namespace planner {

namespace {

// Each further change moves the retry time on: edits at 0 ms and 300 ms set it to 500 ms and then
// to 800 ms.
constexpr SyncClock kLocalChangeDelay = std::chrono::milliseconds(500);

// A replacement whose directory flush failed still has the new file in place.
bool content_in_place(const Status<IoError>& outcome) {
  return outcome.ok() || outcome.error().file_replaced_unsynced();
}

LocalError pending(std::string text) { return LocalError::confirmation_pending(std::move(text)); }

// The start time is captured when the clock is made, so readings count from about zero and are not
// affected by changes to the wall clock.
ElapsedClock steady_elapsed_clock() {
  auto start = std::chrono::steady_clock::now();
  return [start] { return std::chrono::duration_cast<SyncClock>(std::chrono::steady_clock::now() - start); };
}

}  // namespace

bool origin_needs_verification(const SyncFields& fields, std::string_view origin) {
  // The flag covers all origins at once, so the set of verified origins is consulted only when it
  // is false.
  if (fields.atomic_sync_since_creation) return false;
  return !fields.verified_sync_origins.contains(std::string(origin));
}

bool OwnerState::origin_needs_verification(std::string_view origin) const {
  return planner::origin_needs_verification(sync_fields, origin);
}

void OwnerState::apply_limit_check() { check_next_id_limit(sync_engine, plan_); }

void OwnerState::install_plan(Plan plan) {
  // Compared only where the answer counts.
  const bool changed = sync_setting.config() && sync_engine.failures == 0 && !same_snapshot(plan, plan_);
  // The comparison above needs the old plan_, so it must come before this move.
  plan_ = std::move(plan);
  note_local_change(changed);
}

// After a failed sync the retry time is left as it is, so an edit does not shorten the wait. The
// limit check runs in either case, since it depends on the plan.
void OwnerState::note_local_change(bool changed) {
  if (sync_setting.config() && sync_engine.failures == 0 && changed) {
    sync_engine.retry_at = elapsed() + kLocalChangeDelay;
  }
  apply_limit_check();
}

// Reports two things: in_place says whether the new file is now the current one, and the status is
// what the client gets. Callers must decide by in_place whether memory follows the file, because a
// replacement whose flush failed is still in place.
Status<LocalError> OwnerState::write_plan_document(const Plan& plan, bool& in_place) {
  Status<IoError> outcome = files->write_workspace(plan, sync_fields);
  in_place = content_in_place(outcome);
  return settle_durable_write(outcome);
}

// The fields are changed before the write because they go into the same file as the plan. The
// caller must have checked that the marker can advance, and must bring plan_ in line itself.
Status<LocalError> OwnerState::write_local_plan(const Plan& plan, bool changed, bool& in_place) {
  const std::optional<ManualCleanup> cleanup_before = sync_fields.manual_cleanup;
  // The outer optional says whether a value was set aside at all, the inner one is that value,
  // which may itself be empty.
  std::optional<std::optional<SyncSnapshot>> legacy_aside;
  if (changed) {
    ManualCleanup cleanup;
    if (sync_engine.entries_usable) {
      for (const auto& [origin, entry] : sync_engine.entries) {
        if (entry.housekeeping) cleanup.by_origin.emplace(origin, *entry.housekeeping);
      }
    }
    // Replaces any earlier record. It lists the housekeeping of the engine's entries, so recovery
    // can still clear it from sync.json if the owner stops before that happens.
    sync_fields.manual_cleanup =
        cleanup.by_origin.empty() ? std::nullopt : std::optional<ManualCleanup>(std::move(cleanup));
    legacy_aside = std::move(sync_fields.legacy_before_clock);
    // Moving from an optional leaves it engaged, so it has to be reset explicitly.
    sync_fields.legacy_before_clock.reset();
  }
  Status<LocalError> error = write_plan_document(plan, in_place);
  if (!in_place) {
    sync_fields.manual_cleanup = cleanup_before;
    if (legacy_aside) sync_fields.legacy_before_clock = std::move(*legacy_aside);
    return error;
  }
  // The marker advances for each plan write that is in place, even when the snapshot did not
  // change.
  marker = advanced_marker(marker);
  return error;
}

Status<LocalError> OwnerState::commit_local_plan(Plan plan) {
  PLANNER_TRY(check_marker_not_exhausted(marker));
  const bool changed = !same_snapshot(plan, plan_);
  bool in_place = false;
  Status<LocalError> error = write_local_plan(plan, changed, in_place);
  if (!in_place) return error;
  plan_ = std::move(plan);
  note_local_change(changed);
  return error;
}

// The caller has already applied the edit to plan_, so each path on which the file was not
// replaced has to undo it through take_back.
Result<Marker, LocalError> OwnerState::commit_plan_edit(bool changed, const std::function<void(Plan&)>& take_back) {
  if (auto exhausted = check_marker_not_exhausted(marker); !exhausted.ok()) {
    take_back(plan_);
    return err(std::move(exhausted).error());
  }
  bool in_place = false;
  Status<LocalError> written = write_local_plan(plan_, changed, in_place);
  if (!in_place) {
    take_back(plan_);
    return err(std::move(written).error());
  }
  note_local_change(changed);
  // A write that is in place but ended with an error reports it here, after memory has moved on;
  // the edit is not taken back.
  PLANNER_TRY(written);
  return marker;
}

// One write can stand for several edits only while there is no recovery record and no housekeeping
// that write_local_plan would have to turn into one.
bool OwnerState::can_commit_edits_together(std::size_t count) const {
  if (sync_fields.manual_cleanup || sync_fields.incoming_sync) return false;
  if (sync_engine.entries_usable) {
    for (const auto& [origin, entry] : sync_engine.entries)
      if (entry.housekeeping) return false;
  }
  // Written as a subtraction so the sum cannot overflow: three steps before the last sequence, a
  // count of 3 passes and 4 does not.
  return count <= kLastMarkerSequence - marker.sequence;
}

Status<LocalError> OwnerState::commit_plan_edits(std::size_t count, bool changed,
                                                 const std::function<void(Plan&)>& take_back) {
  PLANNER_CHECK(count > 0 && can_commit_edits_together(count), "edits that can be stored together");
  bool in_place = false;
  Status<LocalError> written = write_local_plan(plan_, changed, in_place);
  if (!in_place) {
    take_back(plan_);
    return written;
  }
  // write_local_plan advanced the marker once.
  marker.sequence += count - 1;
  note_local_change(changed);
  return written;
}

// Call it after the marker has advanced, because the current marker becomes the end of the run. A
// run from 4 to 6 followed by a change from 6 to 7 becomes 4 to 7; a change that starts elsewhere
// begins a new run.
void OwnerState::note_clock_neutral_change(const Marker& before) {
  if (clock_neutral_run_ && clock_neutral_run_->second == before)
    clock_neutral_run_->second = marker;
  else
    clock_neutral_run_.emplace(before, marker);
}

bool OwnerState::changed_only_clock_neutrally_since(const Marker& seen) const {
  // If the run does not end at the current marker, some later change was not noted as neutral.
  // With a run from 4 to 7 and the marker at 7, a client that saw 5 gets true and one that saw 3
  // gets false.
  if (!clock_neutral_run_ || clock_neutral_run_->second != marker) return false;
  const Marker& start = clock_neutral_run_->first;
  return seen.incarnation == start.incarnation && start.sequence <= seen.sequence && seen.sequence <= marker.sequence;
}

Result<Marker, LocalError> OwnerState::commit_saved_plan(const Marker& submitted, Plan plan) {
  // Checked before validation, so an outdated submission gets Conflict even when its plan is
  // invalid too.
  PLANNER_TRY(check_submitted_marker(submitted, marker));
  auto valid = validate_plan(std::move(plan));
  if (!valid.ok()) return err(LocalError::invalid_plan(valid.error().text()));
  PLANNER_TRY(commit_local_plan(std::move(valid).value()));
  return marker;
}

// Unlike commit_saved_plan, this checks neither a submitted marker nor the plan, so both are up to
// the caller.
Result<Marker, LocalError> OwnerState::commit_command_plan(Plan plan) {
  PLANNER_TRY(commit_local_plan(std::move(plan)));
  return marker;
}

// Writes the document directly instead of through write_local_plan, so the manual cleanup record
// and legacy_before_clock keep their values.
Status<LocalError> OwnerState::commit_clock_plan(Plan plan) {
  PLANNER_TRY(check_marker_not_exhausted(marker));
  bool in_place = false;
  Status<LocalError> error = write_plan_document(plan, in_place);
  if (!in_place) return error;
  marker = advanced_marker(marker);
  install_plan(std::move(plan));
  return error;
}

// Writes the plan and advances the marker but does not assign plan_; that is left to the caller. A
// replacement whose directory flush failed counts as success.
Status<Issue> OwnerState::commit_server_plan(const Plan& plan) {
  if (!check_marker_not_exhausted(marker).ok()) return err(Issue::of(IssueKind::Storage));
  bool in_place = false;
  (void)write_plan_document(plan, in_place);
  if (!in_place) return err(Issue::of(IssueKind::Storage));
  marker = advanced_marker(marker);
  return Unit{};
}

Status<LocalError> OwnerState::write_workspace_metadata() {
  return settle_durable_write(files->write_workspace(plan_, sync_fields));
}

Status<Issue> OwnerState::persist_sync_entries(const SyncJournal& journal) {
  if (!content_in_place(files->write_sync_journal(journal))) return err(Issue::of(IssueKind::Storage));
  // Raised only once the new journal is in place, so a failed write does not tell status readers
  // that something changed.
  ++sync_generation;
  return Unit{};
}

Status<Issue> OwnerState::begin_incoming_sync(const Plan& server_plan, const std::string& origin,
                                              const SyncJournal& journal, const Entry& after) {
  Incoming incoming;
  incoming.origin = origin;
  // If the origin has no entry, before stays empty, and recovery then expects the journal to have
  // none either.
  if (auto found = journal.find(origin); found != journal.end()) incoming.before = found->second;
  incoming.after = after;
  // Lets recovery tell a journal that was lost from one that did not exist when the pull began.
  incoming.had_journal = !journal.empty();
  std::optional<Incoming> incoming_before = std::move(sync_fields.incoming_sync);
  sync_fields.incoming_sync = std::move(incoming);
  std::optional<SyncSnapshot> legacy_aside = std::move(sync_fields.legacy_before_clock);
  sync_fields.legacy_before_clock.reset();
  // The record and the plan reach the disk in one write. If it fails, both fields return to their
  // old values, so memory does not announce a pull that was never stored.
  if (auto committed = commit_server_plan(server_plan); !committed.ok()) {
    sync_fields.incoming_sync = std::move(incoming_before);
    sync_fields.legacy_before_clock = std::move(legacy_aside);
    return committed;
  }
  return Unit{};
}

Result<SyncStatus, LocalError> OwnerState::build_sync_status() const {
  SyncStatus status;
  status.generation = sync_generation;
  status.issue = sync_engine.issue;
  status.origin = sync_engine.origin;
  if (const Entry* entry = sync_engine.origin_entry()) {
    if (entry->base) status.revision = entry->base->revision;
    status.pending = entry->pending.has_value();
    if (entry->rejected) status.rejected = entry->rejected->status;
    if (entry->active_conflict) {
      status.conflict = *entry->active_conflict;
      // The conflict index is reported even when it lies beyond the copies; the pair id is left
      // out then.
      if (*entry->active_conflict < entry->copies.size()) {
        auto id = pair_id_for(*sync_engine.origin, *entry->active_conflict, entry->copies[*entry->active_conflict]);
        if (!id.ok()) return err(id.error());
        status.active_pair_id = std::move(id).value();
      }
    }
  }
  if (sync_engine.entries_usable) {
    for (const auto& [origin, entry] : sync_engine.entries) {
      if (entry.copies.empty()) continue;
      std::vector<std::uint64_t>& revisions = status.copies[origin];
      for (const ConflictCopy& pair : entry.copies) revisions.push_back(pair.remote.revision);
    }
  }
  return status;
}

Result<std::map<std::string, std::vector<std::string>>, LocalError> OwnerState::refresh_pair_ids(
    const SyncStatus& status) {
  if (sync_engine.entries_usable) {
    for (const auto& [origin, entry] : sync_engine.entries) {
      if (entry.copies.empty()) continue;
      std::vector<std::string>& ids = pair_id_cache[origin];
      // Ids already cached are not computed again: with 2 cached and 5 copies, indexes 2, 3 and 4
      // are added. This relies on copies being appended and not reordered while the cache lives.
      // After an error the ids added so far stay, and the next call continues from there.
      for (std::size_t index = ids.size(); index < entry.copies.size(); ++index) {
        // The active pair's id was already computed for the status, so the status must come from
        // the current engine state.
        bool is_active = sync_engine.origin == origin && status.conflict == index && status.active_pair_id;
        if (is_active) {
          ids.push_back(*status.active_pair_id);
          continue;
        }
        auto id = pair_id_for(origin, index, entry.copies[index]);
        if (!id.ok()) return err(id.error());
        ids.push_back(std::move(id).value());
      }
    }
  }
  return pair_id_cache;
}

// The id is recomputed and compared, so an index that now refers to another pair gives Conflict
// with the current marker. The returned pointer leads into the engine's entries and must not be
// kept across a change to them.
Result<const ConflictCopy*, LocalError> OwnerState::find_archived_pair(std::string_view origin, std::size_t index,
                                                                       std::string_view pair_id) const {
  const LocalError conflict = LocalError::conflict(marker);
  if (!sync_engine.entries_usable) return err(conflict);
  auto found = sync_engine.entries.find(std::string(origin));
  if (found == sync_engine.entries.end()) return err(conflict);
  const std::vector<ConflictCopy>& copies = found->second.copies;
  if (index >= copies.size()) return err(conflict);
  auto id = pair_id_for(origin, index, copies[index]);
  if (!id.ok()) return err(id.error());
  if (id.value() != pair_id) return err(conflict);
  return &copies[index];
}

void OwnerState::rebuild_engine(SyncJournal journal) {
  sync_engine = new_sync_engine(std::move(journal), sync_setting, sync_engine.random_source);
  // The new engine has not seen the plan yet, so the limit has to be checked again.
  apply_limit_check();
}

Status<LocalError> OwnerState::recover_workspace_journal() {
  // Cleanup comes first because it is the step that rejects a profile holding both records; if it
  // fails, the pull is not touched.
  PLANNER_TRY(recover_manual_cleanup());
  return recover_incoming_sync();
}

Status<LocalError> OwnerState::recover_manual_cleanup() {
  if (!sync_fields.manual_cleanup) return Unit{};
  ManualCleanup cleanup = std::move(*sync_fields.manual_cleanup);
  // Taken out of memory now so that the metadata write below stores the fields without it. Each
  // failure path goes through fail, which puts it back.
  sync_fields.manual_cleanup.reset();
  auto fail = [&](std::string text) {
    sync_fields.manual_cleanup = cleanup;
    return Status<LocalError>(err(pending(std::move(text))));
  };
  if (sync_fields.incoming_sync) return fail("overlapping workspace recovery records");
  auto read = files->read_sync_journal();
  if (!read.ok()) return fail(read.error().display());
  if (!sync_engine.entries_usable || sync_engine.entries.empty()) rebuild_engine(read.value());
  // sync.json is handled before the record leaves workspace.json. A stop between the two leaves
  // the record, and the next run finds the housekeeping already cleared.
  if (auto committed = commit_sync_entries(sync_engine, *this, read.value(), cleanup); !committed.ok())
    return fail(issue_message(committed.error()));
  if (auto written = write_workspace_metadata(); !written.ok()) return fail(written.error().display());
  return Unit{};
}

Status<LocalError> OwnerState::recover_incoming_sync() {
  if (!sync_fields.incoming_sync) return Unit{};
  const Incoming incoming = *sync_fields.incoming_sync;
  if (!incoming.after.base) return err(pending("missing incoming revision"));

  const SyncSnapshot current = snapshot_of_plan(plan_);
  const std::optional<SyncSnapshot>& incoming_snapshot = incoming.after.base->snapshot;
  // An incoming base without a snapshot means the server had no plan, so only a blank workspace
  // matches.
  bool matches = incoming_snapshot ? *incoming_snapshot == current : snapshot_is_blank(current);
  if (!matches) {
    // The workspace may hold the normalised form of the server's plan, so the incoming snapshot is
    // put through the same normalisation before a mismatch is declared.
    Plan incoming_plan = incoming_snapshot ? plan_from_snapshot(*incoming_snapshot) : Plan{};
    normalize_plan(incoming_plan);
    matches = snapshot_of_plan(incoming_plan) == current;
  }
  if (!matches || !entry_is_valid(incoming.after)) {
    return err(pending("workspace differs from its incoming snapshot; restore the matching profile"));
  }

  auto read = files->read_sync_journal_or_empty();
  if (!read.ok()) return err(pending(read.error().display()));
  SyncJournal journal = std::move(read).value();
  bool journal_valid = !(incoming.had_journal && journal.empty());
  for (const auto& [origin, entry] : journal) journal_valid = journal_valid && entry_is_valid(entry);
  if (!journal_valid) return err(pending("missing or invalid journal during pull recovery"));

  auto found = journal.find(incoming.origin);
  const Entry* held = found == journal.end() ? nullptr : &found->second;
  if (!(held && *held == incoming.after)) {
    // Without an entry for the origin, the journal is at the start state only if the pull recorded
    // none. Anything else is neither state, and overwriting it could lose a record from another
    // profile.
    bool at_before = held ? (incoming.before && *held == *incoming.before) : !incoming.before;
    if (!at_before) return err(pending("journal differs from both recorded states; restore the matching profile"));
    // Only this origin's entry is replaced; those of other origins are written back as read.
    journal[incoming.origin] = incoming.after;
    Status<IoError> outcome = files->write_sync_journal(journal);
    if (!content_in_place(outcome)) return err(pending(settle_durable_write(outcome).error().display()));
  }

  if (!(sync_engine.entries_usable && sync_engine.entries == journal)) {
    // The cached ids belong to the entries being replaced. When the engine already holds this
    // journal, cache, generation and engine are left alone.
    pair_id_cache.clear();
    ++sync_generation;
    rebuild_engine(std::move(journal));
  }
  sync_fields.incoming_sync.reset();
  sync_fields.verified_sync_origins.insert(incoming.origin);
  if (auto written = write_workspace_metadata(); !written.ok()) {
    // Puts the record back so recovery can run again; by then sync.json holds the after entry and
    // is not rewritten.
    sync_fields.incoming_sync = incoming;
    return err(pending(written.error().display()));
  }
  return Unit{};
}

Result<std::unique_ptr<OwnerState>, LocalError> assemble_owner_state(OwnerStartInputs inputs) {
  auto state = std::make_unique<OwnerState>();
  state->sync_setting = inputs.setting;
  state->sync_engine = new_sync_engine(std::move(inputs.journal), inputs.setting, std::move(inputs.sync_random));
  state->plan_ = std::move(inputs.plan);
  // Needs both the engine and the plan, so it follows their assignment.
  state->apply_limit_check();
  auto marker = draw_first_marker(inputs.random);
  if (!marker.ok()) return err(marker.error());
  if (!inputs.sync_fields.ok()) return err(pending(inputs.sync_fields.error().display()));
  state->marker = marker.value();
  state->sync_fields = std::move(inputs.sync_fields).value();
  state->files = std::move(inputs.files);
  state->pair_id_for = std::move(inputs.pair_id_for);
  state->elapsed = inputs.elapsed ? std::move(inputs.elapsed) : steady_elapsed_clock();
  return state;
}

// Ends the process at once with status 0, without running destructors or exit handlers.
void end_owner_if_profile_gone(const OwnerState& state) {
  if (!state.files->still_in_place()) std::_Exit(0);
}

}  // namespace planner
