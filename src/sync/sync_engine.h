#pragma once
// The owner's synchronisation engine state: the per-origin records of sync.json as last
// read or written, the configured origin, the standing problem and the timing of the next
// exchange. It lives inside the owner state and is changed only under the owner's lock.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "model/plan.h"
#include "records/entry.h"
#include "records/issue.h"
#include "sync/config.h"
#include "sync/shared_snapshot.h"

namespace planner {

// Whether a pending write may be sent: only after a read confirmed the server's state.
enum class WriteGate : std::uint8_t { Unconfirmed, Confirmed, AfterConflict };
// The exchange handed to the synchronisation thread and not yet answered.
enum class InFlight : std::uint8_t { None, Read, Write };

// Times of the engine are durations since the owner started.
using SyncClock = std::chrono::nanoseconds;

struct SyncEngine {
  // sync.json was read and every record in it is consistent; false means no exchange and
  // every store fails with Storage.
  bool entries_usable = false;
  SyncJournal entries;
  // Absent when synchronisation is off or its configuration was refused.
  std::optional<std::string> origin;
  // No exchange starts before it; zero means at once.
  SyncClock retry_at{0};
  SyncRandomSource random_source;
  std::optional<Issue> issue;
  // Consecutive failed steps, 0 to 4.
  unsigned failures = 0;
  InFlight in_flight = InFlight::None;
  WriteGate write_gate = WriteGate::Unconfirmed;

  // The configured origin's record, when the entries are usable and hold one.
  const Entry* origin_entry() const;

  // The back-off of a failed step: the gate closes (an after-conflict gate stays), the
  // problem stands, and the next exchange waits 2, 4, 8, then 15 seconds after `now` for
  // the first, second, third and every later consecutive failure.
  void record_failure(SyncClock now, Issue problem);
};

// Reports LocalSnapshot when an origin is configured, the entries are usable, no problem
// stands and the plan's next_id is beyond what the protocol carries.
void check_next_id_limit(SyncEngine& engine, const Plan& plan);

// The engine for a journal read from sync.json (nothing when it could not be read): any
// invalid record drops the whole journal with Storage, which wins over the setting's own
// problem. Cannot fail.
SyncEngine new_sync_engine(std::optional<SyncJournal> journal, const SyncSetting& setting, SyncRandomSource random);

// The consistency rules of a record, applied after reading and before storing: valid
// server states, housekeeping only over an agreed snapshot, an active pair within the
// pairs and within the limits, and a pending write over `base` with a 32-hex-digit
// operation identifier and no active pair.
bool entry_is_valid(const Entry& entry);

// Whether the record's housekeeping has the snapshot as its before or after side.
bool entry_matches_housekeeping(const Entry& entry, const SyncSnapshot& snapshot);

}  // namespace planner
