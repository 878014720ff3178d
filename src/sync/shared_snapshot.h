#pragma once
// The shared part of a plan: the mapping between a Plan and its SyncSnapshot, the rules
// every snapshot passes before it is stored or sent, and the plans shown for the two sides
// of an archived pair.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/result.h"
#include "model/plan.h"
#include "records/entry.h"
#include "records/issue.h"
#include "records/resolution.h"
#include "records/snapshot.h"
#include "records/wire_documents.h"

namespace planner {

// The largest next_id plus one that the server protocol carries (2^63).
inline constexpr RecordId kSyncNextIdLimit = RecordId{1} << 63;

// The plan's shared fields, copied; schema_version 1.
SyncSnapshot snapshot_of_plan(const Plan& plan);
// Whether the two plans have equal snapshots, without making them.
bool same_snapshot(const Plan& a, const Plan& b);

// Overwrites the plan's shared fields with the snapshot's and keeps local_id_floor above
// every identifier the plan handed out before (its next_id and its reminders' tasks), so a
// snapshot with a lower next_id cannot make them be handed out again.
void apply_snapshot(const SyncSnapshot& snapshot, Plan& plan);

// A default plan with the snapshot applied.
Plan plan_from_snapshot(const SyncSnapshot& snapshot);

// Whether the snapshot equals the snapshot of a default plan.
bool snapshot_is_blank(const SyncSnapshot& snapshot);

// The first rule the snapshot breaks, as an English text: the schema, the working hours,
// an estimate of 0, the identifier rule, a partial habit mark without its date.
Status<std::string> validate_snapshot(const SyncSnapshot& snapshot);

// The protocol's next_id limit, then validate_snapshot.
Status<std::string> check_sync_limits(const SyncSnapshot& snapshot);

// Revision 0 without a snapshot, or a positive revision with a snapshot within the limits.
bool remote_state_is_valid(const RemoteState& state);

using OperationIdBytes = std::array<std::uint8_t, 16>;
// The engine's random source: 16 bytes, or Issue Random.
using SyncRandomSource = std::function<Result<OperationIdBytes, Issue>()>;

// 16 bytes from the operating system's random source, or Issue Random.
Result<OperationIdBytes, Issue> random_id_bytes();

// A write of the snapshot over `base_revision` with a fresh operation identifier (32
// lower-case hex digits). Errors: LocalSnapshot when the snapshot breaks the limits or the
// rules; the random source's Random.
Result<SnapshotWrite, Issue> new_snapshot_write(const SyncRandomSource& random, std::uint64_t base_revision,
                                                SyncSnapshot snapshot);

// The plan of one side of an archived pair, with default local settings; the server side
// of an empty server is the default plan.
Plan side_plan(const ConflictCopy& pair, Resolution side);

}  // namespace planner
