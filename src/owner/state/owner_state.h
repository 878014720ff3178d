#pragma once
// The owner's state for one profile: the confirmed plan with its marker, the
// synchronisation fields kept in workspace.json, the synchronisation engine with its
// journal, and the counters clients watch. Every operation here must be called with the
// owner's lock held (OwnerShared). Commits write a whole file durably before anything in
// memory changes, so a failed write leaves plan, marker and fields as they were.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"
#include "model/plan.h"
#include "owner/state/marker_clock.h"
#include "owner/state/profile_files.h"
#include "profile/storage_error.h"
#include "protocol/marker.h"
#include "records/entry.h"
#include "records/issue.h"
#include "records/sync_fields.h"
#include "records/sync_status.h"
#include "sync/config.h"
#include "sync/sync_engine.h"
#include "sync/sync_host.h"

namespace planner {

// The identity of an archived pair (origin, position, content), or Storage when the pair
// cannot be written as JSON.
using PairIdFor = std::function<Result<std::string, LocalError>(std::string_view origin, std::size_t index,
                                                                const ConflictCopy& pair)>;

// Time since the owner started, from the monotonic clock.
using ElapsedClock = std::function<SyncClock()>;

// The synchronisation problem last reported to clients, with the last step code.
struct SyncReport {
  // False until the first report: then even "no problem" is news to nobody.
  bool published = false;
  std::optional<Issue> issue;
  std::uint8_t step = 0;

  bool operator==(const SyncReport&) const = default;
};

// What the owner's start-up has read, handed to assemble_owner_state.
struct OwnerStartInputs {
  Plan plan;
  // The journal of sync.json; nothing when it could not be read or decoded.
  std::optional<SyncJournal> journal;
  // The synchronisation fields of workspace.json, or the error that stopped reading them.
  Result<SyncFields, AnyError> sync_fields = SyncFields{};
  SyncSetting setting = SyncSetting::off();
  std::unique_ptr<ProfileFiles> files;
  RandomSource random = system_random_source();
  SyncRandomSource sync_random = random_id_bytes;
  PairIdFor pair_id_for;
  // Defaults to the steady clock measured from assembly.
  ElapsedClock elapsed;
};

class OwnerState final : public SyncHost {
 public:
  SyncFields sync_fields;
  std::unique_ptr<ProfileFiles> files;
  std::uint64_t sync_generation = 0;
  Marker marker;
  Plan plan_;
  SyncEngine sync_engine;
  SyncSetting sync_setting = SyncSetting::off();
  ElapsedClock elapsed;
  // Per origin, the identities of its archived pairs in pair order.
  std::map<std::string, std::vector<std::string>> pair_id_cache;
  SyncReport sync_report;
  PairIdFor pair_id_for;

  // Installs a plan that has become durable: moves the next synchronisation attempt to
  // 500 ms from now when the shared snapshot changed and no back-off runs, and applies
  // the next_id limit check. Cannot fail.
  void install_plan(Plan plan);

  // A client's save or replacement of the whole plan, based on `submitted`. Errors:
  // Conflict with the current marker for a stale one; InvalidPlan for a plan that fails
  // validation; Storage "marker exhausted"; Storage or UnknownOutcome from the write.
  Result<Marker, LocalError> commit_saved_plan(const Marker& submitted, Plan plan);
  // A plan a command produced; gives the new marker. Errors: as commit_saved_plan without
  // the marker check and validation.
  Result<Marker, LocalError> commit_command_plan(Plan plan);
  // As commit_command_plan for a change already made in plan_ itself, which saves a copy of
  // the whole plan; `changed` tells whether the plan differs from before. Whenever the
  // error leaves the old file in place, `take_back` is called first to put plan_ back as
  // it was.
  Result<Marker, LocalError> commit_plan_edit(bool changed, const std::function<void(Plan&)>& take_back);
  // Whether `count` edits made one after another in plan_ can be stored by one write, with
  // the files and markers that `count` separate commit_plan_edit calls would leave: nothing
  // to recover, no housekeeping record that a write would carry into workspace.json (the
  // next request would rewrite it), and markers to spare.
  bool can_commit_edits_together(std::size_t count) const;
  // As commit_plan_edit for `count` edits already made one after another in plan_, stored
  // by one write; `changed` tells whether any of them changed the plan. The marker advances
  // `count` times once the file is in place. Errors: as commit_plan_edit, after `take_back`
  // when the old file stays.
  Status<LocalError> commit_plan_edits(std::size_t count, bool changed, const std::function<void(Plan&)>& take_back);
  // Records that the marker moved from `before` to the current one through edits that left
  // alone everything the clock looks at (CommandUndo::clock_neutral).
  void note_clock_neutral_change(const Marker& before);
  // Whether every change since the plan had marker `seen` was such an edit, so that what the
  // clock found then still holds.
  bool changed_only_clock_neutrally_since(const Marker& seen) const;
  // A plan the clock changed; installs it on success. Errors: Storage "marker exhausted";
  // the write's; the synchronisation fields are not touched.
  Status<LocalError> commit_clock_plan(Plan plan);
  // Writes a plan taken from the server together with the current fields; the caller puts
  // it in place. Errors: Storage for an exhausted marker or a failed write.
  Status<Issue> commit_server_plan(const Plan& plan);

  // Rewrites workspace.json with the current plan and fields; the marker stays. Errors:
  // Storage or UnknownOutcome from the write.
  Status<LocalError> write_workspace_metadata();

  // The synchronisation status of the configured origin; copy_ids is left empty. Errors:
  // pair_id_for's for the active pair.
  Result<SyncStatus, LocalError> build_sync_status() const;
  // Brings pair_id_cache up to date for every origin with archived pairs (reusing the
  // status's identity of the active pair) and returns a copy. Errors: pair_id_for's.
  Result<std::map<std::string, std::vector<std::string>>, LocalError> refresh_pair_ids(const SyncStatus& status);

  // The archived pair that origin, position and identity name as the journal holds it now.
  // Errors: Conflict with the current marker for any mismatch; pair_id_for's Storage.
  Result<const ConflictCopy*, LocalError> find_archived_pair(std::string_view origin, std::size_t index,
                                                             std::string_view pair_id) const;

  // Completes the recovery records of workspace.json (manual_cleanup, incoming_sync),
  // bringing sync.json into line and then removing the record; a no-op without them.
  // Errors: ConfirmationPending with the reason; the record then stays for the next run.
  Status<LocalError> recover_workspace_journal();

  // SyncHost.
  const Plan& plan() const override { return plan_; }
  Status<Issue> persist_sync_entries(const SyncJournal& journal) override;
  Status<Issue> begin_incoming_sync(const Plan& server_plan, const std::string& origin, const SyncJournal& journal,
                                    const Entry& after) override;
  void put_server_plan(Plan plan) override { plan_ = std::move(plan); }
  bool origin_needs_verification(std::string_view origin) const override;

  // The engine's limit check: LocalSnapshot when an origin is configured, the entries are
  // usable, no problem stands and the plan's next_id has its top bit set.
  void apply_limit_check();

 private:
  Status<LocalError> commit_local_plan(Plan plan);
  // Writes `plan` (plan_ itself or the plan to replace it) as a local change and advances
  // the marker once the file is in place; `changed` tells whether its shared part differs
  // from the confirmed one. The cleanup fields it set are put back when it was not.
  Status<LocalError> write_local_plan(const Plan& plan, bool changed, bool& in_place);
  // After a local change is in place in plan_: schedules the synchronisation attempt and
  // applies the limit check.
  void note_local_change(bool changed);
  // Writes the plan with the current fields. `in_place` tells whether the new file
  // replaced the old one, which it also did when only its directory could not be flushed
  // (the error is then UnknownOutcome and the commit stands).
  Status<LocalError> write_plan_document(const Plan& plan, bool& in_place);
  Status<LocalError> recover_manual_cleanup();
  Status<LocalError> recover_incoming_sync();
  void rebuild_engine(SyncJournal journal);

  // The markers at the start and at the end of the latest unbroken run of clock-neutral
  // changes.
  std::optional<std::pair<Marker, Marker>> clock_neutral_run_;
};

// Builds the state from what start-up has read, in this order of failures: the random
// source (Unavailable "unexpected situation"), then the synchronisation fields
// (ConfirmationPending with the reading error's text).
Result<std::unique_ptr<OwnerState>, LocalError> assemble_owner_state(OwnerStartInputs inputs);

// Whether an origin still needs its first-contact check: false for a profile created
// with atomic synchronisation or an origin already verified.
bool origin_needs_verification(const SyncFields& fields, std::string_view origin);

// Ends the owner process at once (status 0) when the profile's path no longer names the
// directory it owns: deleted, moved or replaced, the profile is not this owner's any more,
// and a new owner serves whatever the path names now. Called with the owner lock held, so
// no write is under way.
void end_owner_if_profile_gone(const OwnerState& state);

}  // namespace planner
