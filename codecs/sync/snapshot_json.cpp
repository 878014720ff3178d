/*
 * Holds, for each of four synchronisation records, a key table, a form that adds the name used in
 * errors and the refusal of unknown keys, and a write and read pair. Writing emits the keys in a
 * fixed sequence, absent values included. Reading starts from a default record and hands its
 * members to the shared record reader in table order. Adding a field therefore means changing the
 * table, the write calls and the read arguments together.
 */
#include "codecs/sync/snapshot_json.h"

#include "codecs/json/record.h"
#include "codecs/plan/records_json.h"
#include "codecs/plan/task_json.h"

namespace planner::json {

namespace {

// Keys are matched with the arguments of `read_record_fields` by position alone. If `work_start`
// and `work_end` traded places here but not in `read`, each time would land in the other's member.
constexpr Field kSnapshotFields[] = {
    {"schema_version"},
    {"next_id"},
    {"tasks"},
    {"projects"},
    {"habits"},
    {"board_columns"},
    {"board_order"},
    {"work_start"},
    {"work_end"},
    {"day_order"},
    {"skipped_occurrences"},
    {"purged_series_completions"},
    {"archive_immediately"},
};
constexpr RecordForm kSnapshotForm{"struct SyncSnapshot", kSnapshotFields, UnknownKeys::refuse};

// The array form still needs both places: `{"revision": 0}` reads as a state without a snapshot,
// but `[0]` is refused with invalid length 1.
constexpr Field kRemoteStateFields[] = {{"revision"}, {"snapshot", Need::optional_in_object}};
constexpr RecordForm kRemoteStateForm{"struct RemoteState", kRemoteStateFields, UnknownKeys::refuse};

constexpr Field kSnapshotWriteFields[] = {{"base_revision"}, {"operation_id"}, {"snapshot"}};
constexpr RecordForm kSnapshotWriteForm{"struct SnapshotWrite", kSnapshotWriteFields, UnknownKeys::refuse};

constexpr Field kWriteAckFields[] = {{"revision"}};
constexpr RecordForm kWriteAckForm{"struct WriteAck", kWriteAckFields, UnknownKeys::refuse};

}  // namespace

void Codec<SyncSnapshot>::write(Writer& w, const SyncSnapshot& value) {
  w.begin_object();
  // This sequence is part of the format: the compact text also feeds conflict pair identities, so
  // moving a key would change the identity of unchanged data.
  write_field(w, "schema_version", value.schema_version);
  write_field(w, "next_id", value.next_id);
  write_field(w, "tasks", value.tasks);
  write_field(w, "projects", value.projects);
  write_field(w, "habits", value.habits);
  write_field(w, "board_columns", value.board_columns);
  write_field(w, "board_order", value.board_order);
  write_field(w, "work_start", value.work_start);
  write_field(w, "work_end", value.work_end);
  write_field(w, "day_order", value.day_order);
  write_field(w, "skipped_occurrences", value.skipped_occurrences);
  write_field(w, "purged_series_completions", value.purged_series_completions);
  write_field(w, "archive_immediately", value.archive_immediately);
  w.end_object();
}

ReadStatus Codec<SyncSnapshot>::read(Reader& r, SyncSnapshot& out) {
  out = SyncSnapshot{};
  return read_record_fields(r, kSnapshotForm, out.schema_version, out.next_id, out.tasks, out.projects, out.habits,
                            out.board_columns, out.board_order, out.work_start, out.work_end, out.day_order,
                            out.skipped_occurrences, out.purged_series_completions, out.archive_immediately);
}

void Codec<RemoteState>::write(Writer& w, const RemoteState& value) {
  w.begin_object();
  write_field(w, "revision", value.revision);
  // Called without a presence check: an absent snapshot is written as null, giving
  // `{"revision":0,"snapshot":null}`.
  write_field(w, "snapshot", value.snapshot);
  w.end_object();
}

ReadStatus Codec<RemoteState>::read(Reader& r, RemoteState& out) {
  // `snapshot` may be missing from the input, so a reused `out` is cleared first; otherwise an
  // earlier snapshot could be taken for part of this state.
  out = RemoteState{};
  return read_record_fields(r, kRemoteStateForm, out.revision, out.snapshot);
}

void Codec<SnapshotWrite>::write(Writer& w, const SnapshotWrite& value) {
  w.begin_object();
  write_field(w, "base_revision", value.base_revision);
  write_field(w, "operation_id", value.operation_id);
  write_field(w, "snapshot", value.snapshot);
  w.end_object();
}

ReadStatus Codec<SnapshotWrite>::read(Reader& r, SnapshotWrite& out) {
  out = SnapshotWrite{};
  // The arguments follow `kSnapshotWriteFields`, which also sets the places in the array form.
  return read_record_fields(r, kSnapshotWriteForm, out.base_revision, out.operation_id, out.snapshot);
}

void Codec<WriteAck>::write(Writer& w, const WriteAck& value) {
  w.begin_object();
  write_field(w, "revision", value.revision);
  w.end_object();
}

ReadStatus Codec<WriteAck>::read(Reader& r, WriteAck& out) {
  out = WriteAck{};
  return read_record_fields(r, kWriteAckForm, out.revision);
}

}  // namespace planner::json
