#pragma once
// The operations that change the per-origin records: storing one record, adopting the
// server's snapshot, committing a recorded cleanup, recording housekeeping of the owner's
// automatic changes, and resolving an archived conflict pair. Each keeps the engine's
// records equal to sync.json: a failed write leaves them as they were.

#include <cstddef>

#include "base/result.h"
#include "model/plan.h"
#include "records/entry.h"
#include "records/issue.h"
#include "records/resolution.h"
#include "records/sync_fields.h"
#include "sync/sync_engine.h"
#include "sync/sync_host.h"

namespace planner {

// Stores the record for the configured origin and writes the whole journal. Errors:
// Protocol for an inconsistent record, Config without an origin, Storage when the entries
// are unusable or the write fails (the previous record is then put back).
Status<Issue> store_sync_entry(SyncEngine& engine, SyncHost& host, Entry entry);

// Takes the record's base snapshot (the blank one for an empty server) into a copy of the
// plan, writes it journaled through workspace.json, puts it in place and stores the
// record. Errors: Protocol without base, Config, Storage, or the failure of writing
// workspace.json (the plan unchanged). A failed store of the record after the plan was
// put in place is left on the engine's issue and the adoption still succeeds.
Status<Issue> adopt_server_snapshot(SyncEngine& engine, SyncHost& host, Entry entry);

// Removes the cleanup's housekeeping records from the journal. Errors: Storage when an
// origin of the cleanup has no record or a record's housekeeping differs from the cleanup's.
Result<bool, Issue> clear_housekeeping(const ManualCleanup& cleanup, SyncJournal& journal);

// Applies a recorded cleanup to the journal just read from sync.json and, when that
// changed something, writes it and keeps it as the engine's. Errors: Storage when the
// entries are unusable, the engine's journal differs from the one read, the cleanup does
// not match, or the write fails.
Status<Issue> commit_sync_entries(SyncEngine& engine, SyncHost& host, const SyncJournal& read,
                                  const ManualCleanup& cleanup);

// Records an automatic change of the shared plan as the housekeeping of every origin whose
// agreed state (or earlier housekeeping) the plan before the change was. Errors: Storage
// when sync.json cannot be written (the engine's records unchanged).
Status<Issue> record_housekeeping(SyncEngine& engine, SyncHost& host, const Plan& before, const Plan& after);

// Resolves the configured origin's active pair at `index`: local edits made since the pair
// are archived first as a new pair; then the pair's server state becomes the base, and
// Server takes the server snapshot into the plan while Local queues the current plan as a
// write over it. Errors: Protocol when the index is not the active pair (nothing changed),
// LocalSnapshot for a plan beyond the limits, and the failures of the stores.
Status<Issue> resolve_active_pair(SyncEngine& engine, SyncHost& host, std::size_t index, Resolution side);

}  // namespace planner
