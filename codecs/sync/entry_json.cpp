/*
 * Runs the journal and conflict pair codecs over strings, byte sources and sinks, with the pretty
 * layout for the journal and the compact one for a pair.
 */
#include "codecs/sync/entry_json.h"

#include "codecs/json/document.h"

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
  // The writes above give no status here, so a failing sink shows only in this result.
  return w.finish();
}

}  // namespace planner::sync_json
