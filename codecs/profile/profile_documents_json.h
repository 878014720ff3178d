#pragma once
// The JSON forms of the files of a profile folder, over the JSON reader and writer; the
// profile and owner layers open the files and hand them in.
//   workspace.json  the plan's keys, then the synchronisation keys that have content
//   sync.json       the journal: an object from origin to entry
//   plan files      (backups, exports, a profile opened without its owner) the plan's keys alone

#include "codecs/json/reader.h"
#include "codecs/json/source.h"
#include "codecs/json/writer.h"
#include "model/plan.h"
#include "records/entry.h"
#include "records/sync_fields.h"

namespace planner::profile_json {

// --- Plans ---

// A plan's keys alone, as one object.
void write_plan_document(json::Writer& w, const Plan& plan);
// One plan, then only whitespace.
json::ReadResult<Plan> read_plan_document(json::ByteSource& source);

// --- workspace.json ---

// A profile created here: the default plan's keys, then `atomic_sync_since_creation` true.
void write_new_profile_document(json::Writer& w);
// The plan's keys, then the synchronisation keys that have content.
void write_workspace_document(json::Writer& w, const Plan& plan, const SyncFields& fields);
// The synchronisation keys alone; the plan's are skipped.
json::ReadResult<SyncFields> read_sync_fields_document(json::ByteSource& source);
// Whether `incoming_sync` or `manual_cleanup` holds a value other than null, read without
// decoding either.
json::ReadResult<bool> read_has_recovery_record(json::ByteSource& source);

// --- sync.json ---

void write_journal_document(json::Writer& w, const SyncJournal& journal);
json::ReadResult<SyncJournal> read_journal_document(json::ByteSource& source);

}  // namespace planner::profile_json
