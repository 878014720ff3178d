/*
 * Builds the engine from a stored journal, judges whether its records are consistent, and spaces
 * out retries after failures. A journal is taken over whole or not at all, and the entries_usable
 * flag set then decides whether later lookups and the next_id check do anything. The record rules
 * reuse the snapshot checks and test that an optional value is present before reading it.
 */
#include "sync/sync_engine.h"

#include <algorithm>

namespace planner {

namespace {

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool is_operation_id(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!is_hex_digit(c)) return false;
  }
  return true;
}

}  // namespace

const Entry* SyncEngine::origin_entry() const {
  if (!entries_usable || !origin) return nullptr;
  auto found = entries.find(*origin);
  return found == entries.end() ? nullptr : &found->second;
}

void SyncEngine::record_failure(SyncClock now, Issue problem) {
  // AfterConflict must survive a failure; the other states fall back to needing a new read.
  if (write_gate != WriteGate::AfterConflict) write_gate = WriteGate::Unconfirmed;
  issue = problem;
  // Counted before the shift, so the first failure gives 1 << 1 = 2 seconds; from the fourth on,
  // 16 is cut to 15.
  failures = std::min(failures + 1, 4u);
  retry_at = now + std::chrono::seconds(std::min(1u << failures, 15u));
}

void check_next_id_limit(SyncEngine& engine, const Plan& plan) {
  // A standing issue is left alone, so an earlier problem is not replaced.
  if (engine.origin && engine.entries_usable && !engine.issue && plan.next_id >= kSyncNextIdLimit) {
    engine.issue = Issue::of(IssueKind::LocalSnapshot);
  }
}

SyncEngine new_sync_engine(std::optional<SyncJournal> journal, const SyncSetting& setting, SyncRandomSource random) {
  SyncEngine engine;
  engine.origin = setting.origin();
  engine.random_source = std::move(random);
  bool valid = journal.has_value();
  if (valid) {
    for (const auto& [origin, entry] : *journal) {
      if (!entry_is_valid(entry)) {
        valid = false;
        break;
      }
    }
  }
  if (!valid) {
    engine.issue = Issue::of(IssueKind::Storage);
    return engine;
  }
  engine.entries_usable = true;
  engine.entries = std::move(*journal);
  // A refused setting still leaves the entries usable; only the issue is set.
  if (const Issue* issue = setting.issue()) engine.issue = *issue;
  return engine;
}

bool entry_is_valid(const Entry& entry) {
  if (entry.base && !remote_state_is_valid(*entry.base)) return false;
  if (entry.housekeeping) {
    if (!entry.base || !entry.base->snapshot) return false;
    if (!validate_snapshot(entry.housekeeping->before).ok() || !validate_snapshot(entry.housekeeping->after).ok()) {
      return false;
    }
  }
  if (entry.pending_housekeeping && (!entry.housekeeping || !entry.pending)) return false;
  if (entry.active_conflict) {
    // Also guards the index below: active pair 0 with no pairs is refused, as 0 >= 0.
    if (*entry.active_conflict >= entry.copies.size()) return false;
    const ConflictCopy& pair = entry.copies[*entry.active_conflict];
    if (!remote_state_is_valid(pair.remote) || !check_sync_limits(pair.local).ok()) return false;
  }
  if (entry.pending) {
    if (entry.active_conflict || !entry.base) return false;
    if (entry.pending->base_revision != entry.base->revision) return false;
    if (!is_operation_id(entry.pending->operation_id)) return false;
    if (!check_sync_limits(entry.pending->snapshot).ok()) return false;
  }
  return true;
}

bool entry_matches_housekeeping(const Entry& entry, const SyncSnapshot& snapshot) {
  return entry.housekeeping && (entry.housekeeping->before == snapshot || entry.housekeeping->after == snapshot);
}

}  // namespace planner
