#pragma once
// The journal records of sync.json in JSON. An entry writes `base`, `pending` and
// `active_conflict` always (null when absent) but leaves `rejected` and `housekeeping` out
// when absent; only `copies` is required on reading. Entries and conflict pairs refuse keys
// they do not define; housekeeping and rejected writes skip them.

#include "codecs/json/source.h"
#include "codecs/json/values.h"
#include "sync/records/entry.h"

namespace planner::json {

// `before` and `after`, both required.
template <>
struct Codec<Housekeeping> {
  static void write(Writer& w, const Housekeeping& value);
  static ReadStatus read(Reader& r, Housekeeping& out);
};

// `snapshot` and `status` (0 to 65535), both required.
template <>
struct Codec<RejectedWrite> {
  static void write(Writer& w, const RejectedWrite& value);
  static ReadStatus read(Reader& r, RejectedWrite& out);
};

// `local` and `remote`, both required. Its compact text is what a pair identity digests.
template <>
struct Codec<ConflictCopy> {
  static void write(Writer& w, const ConflictCopy& value);
  static ReadStatus read(Reader& r, ConflictCopy& out);
};

template <>
struct Codec<Entry> {
  static void write(Writer& w, const Entry& value);
  static ReadStatus read(Reader& r, Entry& out);
};

}  // namespace planner::json

namespace planner::sync_json {

// Appends the compact text of one conflict pair to `out`; cannot fail.
void serialize_conflict_copy_compact(const ConflictCopy& pair, std::string& out);

// Reads a whole sync.json document: an object from origin to entry (a repeated origin keeps
// the later entry), then only whitespace. Gives the first reading error and no journal.
json::ReadResult<SyncJournal> read_sync_journal(json::ByteSource& source);

// Writes the journal as sync.json's pretty object (origins in byte order) into `sink` and
// flushes it; gives the sink's failure text.
Status<std::string> write_sync_journal(const SyncJournal& journal, json::ByteSink& sink);

}  // namespace planner::sync_json
