#include "codecs/sync/entry_json.h"

#include "codecs/json/document.h"
#include "codecs/json/record.h"
#include "codecs/sync/snapshot_json.h"

namespace planner::json {

namespace {

constexpr Field kHousekeepingFields[] = {{"before"}, {"after"}};
constexpr RecordForm kHousekeepingForm{"struct Housekeeping", kHousekeepingFields, UnknownKeys::skip};

constexpr Field kRejectedWriteFields[] = {{"snapshot"}, {"status"}};
constexpr RecordForm kRejectedWriteForm{"struct RejectedWrite", kRejectedWriteFields, UnknownKeys::skip};

constexpr Field kConflictCopyFields[] = {{"local"}, {"remote"}};
constexpr RecordForm kConflictCopyForm{"struct ConflictCopy", kConflictCopyFields, UnknownKeys::refuse};

constexpr Field kEntryFields[] = {
    {"base", Need::optional},
    {"pending", Need::optional},
    {"rejected", Need::optional},
    {"housekeeping", Need::optional},
    {"pending_housekeeping", Need::optional},
    {"active_conflict", Need::optional},
    {"copies"},
};
constexpr RecordForm kEntryForm{"struct Entry", kEntryFields, UnknownKeys::refuse};

}  // namespace

void Codec<Housekeeping>::write(Writer& w, const Housekeeping& value) {
  w.begin_object();
  write_field(w, "before", value.before);
  write_field(w, "after", value.after);
  w.end_object();
}

ReadStatus Codec<Housekeeping>::read(Reader& r, Housekeeping& out) {
  out = Housekeeping{};
  return read_record_fields(r, kHousekeepingForm, out.before, out.after);
}

void Codec<RejectedWrite>::write(Writer& w, const RejectedWrite& value) {
  w.begin_object();
  write_field(w, "snapshot", value.snapshot);
  write_field(w, "status", value.status);
  w.end_object();
}

ReadStatus Codec<RejectedWrite>::read(Reader& r, RejectedWrite& out) {
  out = RejectedWrite{};
  return read_record_fields(r, kRejectedWriteForm, out.snapshot, out.status);
}

void Codec<ConflictCopy>::write(Writer& w, const ConflictCopy& value) {
  w.begin_object();
  write_field(w, "local", value.local);
  write_field(w, "remote", value.remote);
  w.end_object();
}

ReadStatus Codec<ConflictCopy>::read(Reader& r, ConflictCopy& out) {
  out = ConflictCopy{};
  return read_record_fields(r, kConflictCopyForm, out.local, out.remote);
}

void Codec<Entry>::write(Writer& w, const Entry& value) {
  w.begin_object();
  write_field(w, "base", value.base);
  write_field(w, "pending", value.pending);
  if (value.rejected) write_field(w, "rejected", *value.rejected);
  if (value.housekeeping) write_field(w, "housekeeping", *value.housekeeping);
  write_field(w, "pending_housekeeping", value.pending_housekeeping);
  write_field(w, "active_conflict", value.active_conflict);
  write_field(w, "copies", value.copies);
  w.end_object();
}

ReadStatus Codec<Entry>::read(Reader& r, Entry& out) {
  out = Entry{};
  return read_record_fields(r, kEntryForm, out.base, out.pending, out.rejected, out.housekeeping,
                            out.pending_housekeeping, out.active_conflict, out.copies);
}

}  // namespace planner::json

namespace planner::sync_json {

void serialize_conflict_copy_compact(const ConflictCopy& pair, std::string& out) {
  json::Writer w(out, json::Layout::compact);
  json::write_value(w, pair);
}

json::ReadResult<SyncJournal> read_sync_journal(json::ByteSource& source) {
  return json::read_document<SyncJournal>(source);
}

Status<std::string> write_sync_journal(const SyncJournal& journal, json::ByteSink& sink) {
  json::Writer w(sink, json::Layout::pretty);
  json::write_value(w, journal);
  return w.finish();
}

}  // namespace planner::sync_json
