/*
 * Moves the shared fields between a plan and its snapshot and decides which snapshots may be
 * stored or sent. One tuple of references serves both copying into a snapshot and comparing two
 * plans, while applying a snapshot also works out which identifiers must stay reserved locally.
 * The checks build on one another: the protocol limit comes on top of the plain validation, and
 * server states and new writes need both. No state is kept between calls.
 */
#include "sync/shared_snapshot.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

#include "model/plan_validation.h"
#include "platform/random_bytes.h"
#include "sync/sha256.h"

namespace planner {

namespace {

// The plan's parts that its snapshot holds, in the snapshot's order after schema_version.
template <typename P>
auto snapshot_parts(P& plan) {
  // Returns references, so the tuple can be assigned through as well as compared; a const plan
  // gives const references. A field added here also needs a line in apply_snapshot.
  return std::tie(plan.next_id, plan.tasks, plan.projects, plan.habits, plan.board_columns, plan.board_order,
                  plan.work_start, plan.work_end, plan.day_order, plan.skipped_occurrences,
                  plan.purged_series_completions, plan.archive_immediately);
}

// schema_version is the one snapshot field left out, hence the minus one; a new snapshot field
// stops the build until the tuple has it.
static_assert(std::tuple_size_v<decltype(snapshot_parts(std::declval<const Plan&>()))> ==
              SyncSnapshot::kFieldCount - 1);

}  // namespace

SyncSnapshot snapshot_of_plan(const Plan& plan) {
  SyncSnapshot snapshot;
  snapshot.schema_version = 1;
  snapshot_parts(snapshot) = snapshot_parts(plan);
  return snapshot;
}

bool same_snapshot(const Plan& a, const Plan& b) { return snapshot_parts(a) == snapshot_parts(b); }

void apply_snapshot(const SyncSnapshot& snapshot, Plan& plan) {
  RecordId floor = 1;
  for (const Reminder& reminder : plan.reminders) {
    // One past the reminder's task, except at the largest value, where adding 1 would wrap to 0.
    RecordId past = reminder.task_id == std::numeric_limits<RecordId>::max() ? reminder.task_id : reminder.task_id + 1;
    floor = std::max(floor, past);
  }
  // Must run before next_id is overwritten below. With next_id 30 and a reminder for task 41 the
  // floor is 42; a snapshot with next_id 10 keeps it, one with 50 makes it needless.
  floor = std::max(floor, plan.next_id);
  if (plan.local_id_floor && *plan.local_id_floor > floor) floor = *plan.local_id_floor;
  plan.local_id_floor = floor > snapshot.next_id ? std::optional<RecordId>(floor) : std::nullopt;
  plan.next_id = snapshot.next_id;
  plan.tasks = snapshot.tasks;
  plan.projects = snapshot.projects;
  plan.habits = snapshot.habits;
  plan.board_columns = snapshot.board_columns;
  plan.board_order = snapshot.board_order;
  plan.work_start = snapshot.work_start;
  plan.work_end = snapshot.work_end;
  plan.day_order = snapshot.day_order;
  plan.skipped_occurrences = snapshot.skipped_occurrences;
  plan.purged_series_completions = snapshot.purged_series_completions;
  plan.archive_immediately = snapshot.archive_immediately;
}

Plan plan_from_snapshot(const SyncSnapshot& snapshot) {
  Plan plan;
  apply_snapshot(snapshot, plan);
  return plan;
}

bool snapshot_is_blank(const SyncSnapshot& snapshot) { return snapshot == snapshot_of_plan(Plan{}); }

Status<std::string> validate_snapshot(const SyncSnapshot& snapshot) {
  if (snapshot.schema_version != 1) return err(std::string("Unsupported snapshot schema"));
  const std::string hours_or_estimate = "Invalid working hours or task estimate";
  if (!(snapshot.work_start < snapshot.work_end)) return err(hours_or_estimate);
  for (const Task& task : snapshot.tasks) {
    if (task.estimate_minutes && *task.estimate_minutes == 0) return err(hours_or_estimate);
  }
  const std::string identifiers = "Invalid or duplicate ID, or invalid next_id";
  if (snapshot.next_id == 0) return err(identifiers);
  if (find_invalid_snapshot_id(snapshot.next_id, snapshot.tasks, snapshot.habits, snapshot.projects,
                               snapshot.board_columns)) {
    return err(identifiers);
  }
  for (const Habit& habit : snapshot.habits) {
    // std::includes needs both ranges sorted; an empty partial range passes.
    if (!std::includes(habit.dates.begin(), habit.dates.end(), habit.partial.begin(), habit.partial.end())) {
      return err(std::string("Partial mark without habit date"));
    }
  }
  return Unit{};
}

Status<std::string> check_sync_limits(const SyncSnapshot& snapshot) {
  if (snapshot.next_id >= kSyncNextIdLimit) return err(std::string("next_id exceeds the sync protocol limit"));
  return validate_snapshot(snapshot);
}

bool remote_state_is_valid(const RemoteState& state) {
  if (state.revision == 0) return !state.snapshot.has_value();
  return state.snapshot.has_value() && state.snapshot->next_id < kSyncNextIdLimit &&
         validate_snapshot(*state.snapshot).ok();
}

Result<OperationIdBytes, Issue> random_id_bytes() {
  OperationIdBytes bytes{};
  if (!posix::system_random_bytes(bytes).ok()) return err(Issue::of(IssueKind::Random));
  return bytes;
}

Result<SnapshotWrite, Issue> new_snapshot_write(const SyncRandomSource& random, std::uint64_t base_revision,
                                                SyncSnapshot snapshot) {
  // Both checks come before the random source is asked, so a refused snapshot uses up no
  // identifier.
  if (snapshot.next_id >= kSyncNextIdLimit) return err(Issue::of(IssueKind::LocalSnapshot));
  if (!validate_snapshot(snapshot).ok()) return err(Issue::of(IssueKind::LocalSnapshot));
  auto bytes = random();
  if (!bytes.ok()) return err(bytes.error());
  SnapshotWrite write;
  write.base_revision = base_revision;
  // 16 bytes become the 32 digits that entry_is_valid demands of a pending write.
  write.operation_id = hex_lower(bytes.value());
  write.snapshot = std::move(snapshot);
  return write;
}

Plan side_plan(const ConflictCopy& pair, Resolution side) {
  if (side == Resolution::Local) return plan_from_snapshot(pair.local);
  if (pair.remote.snapshot) return plan_from_snapshot(*pair.remote.snapshot);
  return Plan{};
}

}  // namespace planner
