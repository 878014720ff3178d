#include "sync/journal_records.h"

#include "sync/shared_snapshot.h"

namespace planner {

namespace {

Err<Issue> issue_of(IssueKind kind) { return err(Issue::of(kind)); }

}  // namespace

Status<Issue> store_sync_entry(SyncEngine& engine, SyncHost& host, Entry entry) {
  if (!entry_is_valid(entry)) return issue_of(IssueKind::Protocol);
  if (!engine.origin) return issue_of(IssueKind::Config);
  if (!engine.entries_usable) return issue_of(IssueKind::Storage);
  const std::string& origin = *engine.origin;
  std::optional<Entry> previous;
  if (auto found = engine.entries.find(origin); found != engine.entries.end()) previous = std::move(found->second);
  engine.entries[origin] = std::move(entry);
  if (!host.persist_sync_entries(engine.entries).ok()) {
    if (previous) {
      engine.entries[origin] = std::move(*previous);
    } else {
      engine.entries.erase(origin);
    }
    return issue_of(IssueKind::Storage);
  }
  return Unit{};
}

Status<Issue> adopt_server_snapshot(SyncEngine& engine, SyncHost& host, Entry entry) {
  if (!entry.base) return issue_of(IssueKind::Protocol);
  Plan plan = host.plan();
  apply_snapshot(entry.base->snapshot ? *entry.base->snapshot : SyncSnapshot{}, plan);
  if (!engine.origin) return issue_of(IssueKind::Config);
  if (!engine.entries_usable) return issue_of(IssueKind::Storage);
  PLANNER_TRY(host.begin_incoming_sync(plan, *engine.origin, engine.entries, entry));
  host.put_server_plan(std::move(plan));
  if (auto stored = store_sync_entry(engine, host, std::move(entry)); !stored.ok()) engine.issue = stored.error();
  return Unit{};
}

Result<bool, Issue> clear_housekeeping(const ManualCleanup& cleanup, SyncJournal& journal) {
  bool changed = false;
  for (const auto& [origin, housekeeping] : cleanup.by_origin) {
    auto found = journal.find(origin);
    if (found == journal.end()) return err(Issue::of(IssueKind::Storage));
    Entry& entry = found->second;
    if (!entry.housekeeping) continue;
    if (*entry.housekeeping != housekeeping) return err(Issue::of(IssueKind::Storage));
    entry.housekeeping.reset();
    entry.pending_housekeeping = false;
    changed = true;
  }
  return changed;
}

Status<Issue> commit_sync_entries(SyncEngine& engine, SyncHost& host, const SyncJournal& read,
                                  const ManualCleanup& cleanup) {
  if (!engine.entries_usable || engine.entries != read) return issue_of(IssueKind::Storage);
  SyncJournal journal = read;
  auto changed = clear_housekeeping(cleanup, journal);
  PLANNER_TRY(changed);
  if (!changed.value()) return Unit{};
  if (!host.persist_sync_entries(journal).ok()) return issue_of(IssueKind::Storage);
  engine.entries = std::move(journal);
  return Unit{};
}

Status<Issue> record_housekeeping(SyncEngine& engine, SyncHost& host, const Plan& before, const Plan& after) {
  if (!engine.entries_usable || engine.entries.empty()) return Unit{};
  SyncSnapshot b = snapshot_of_plan(before);
  SyncSnapshot a = snapshot_of_plan(after);
  if (b == a) return Unit{};
  if (!check_sync_limits(b).ok() || !check_sync_limits(a).ok()) return Unit{};

  const Housekeeping change{b, a};
  auto needs_update = [&](const std::string& origin, const Entry& entry) {
    if (host.origin_needs_verification(origin)) return false;
    if (entry.active_conflict) return false;
    if (!entry.base || !entry.base->snapshot) return false;
    bool from_agreed = *entry.base->snapshot == b || entry_matches_housekeeping(entry, b);
    return from_agreed && entry.housekeeping != change;
  };
  SyncJournal updated = engine.entries;
  bool changed = false;
  for (auto& [origin, entry] : updated) {
    if (!needs_update(origin, entry)) continue;
    entry.housekeeping = change;
    changed = true;
  }
  if (!changed) return Unit{};
  if (!host.persist_sync_entries(updated).ok()) return issue_of(IssueKind::Storage);
  engine.entries = std::move(updated);
  return Unit{};
}

Status<Issue> resolve_active_pair(SyncEngine& engine, SyncHost& host, std::size_t index, Resolution side) {
  const Entry* current = engine.origin_entry();
  if (!current || current->active_conflict != index) return issue_of(IssueKind::Protocol);
  Entry entry = *current;
  const RemoteState remote = entry.copies[index].remote;

  SyncSnapshot local = snapshot_of_plan(host.plan());
  if (!check_sync_limits(local).ok()) return issue_of(IssueKind::LocalSnapshot);
  if (local != entry.copies[index].local) {
    entry.active_conflict = entry.copies.size();
    entry.copies.push_back(ConflictCopy{local, remote});
    PLANNER_TRY(store_sync_entry(engine, host, entry));
  }
  entry.active_conflict.reset();
  entry.base = remote;
  engine.write_gate = WriteGate::Unconfirmed;
  engine.retry_at = SyncClock{0};
  engine.issue.reset();

  if (side == Resolution::Server) return adopt_server_snapshot(engine, host, std::move(entry));
  auto write = new_snapshot_write(engine.random_source, remote.revision, std::move(local));
  PLANNER_TRY(write);
  entry.pending = std::move(write).value();
  return store_sync_entry(engine, host, std::move(entry));
}

}  // namespace planner
