/*
 * Ties the profile layer to the plan and sync codecs: each function passes its writer or byte
 * source on to the codec for that document. The writers return nothing and do not finish the
 * `Writer`, so the caller does that and learns there of a failed sink. The readers hand back the
 * codec's result, error included.
 */
#include "codecs/profile/profile_documents_json.h"

#include "codecs/plan/plan_json.h"
#include "codecs/sync/entry_json.h"
#include "codecs/sync/sync_fields_json.h"
#include "codecs/sync/workspace_document_json.h"

namespace planner::profile_json {

void write_plan_document(json::Writer& w, const Plan& plan) { json::write_value(w, plan); }

json::ReadResult<Plan> read_plan_document(json::ByteSource& source) { return plan_json::read_plan_document(source); }

void write_new_profile_document(json::Writer& w) {
  SyncFields created_here;
  created_here.atomic_sync_since_creation = true;
  sync_json::write_workspace_document(w, Plan{}, created_here);
}

void write_workspace_document(json::Writer& w, const Plan& plan, const SyncFields& fields) {
  sync_json::write_workspace_document(w, plan, fields);
}

json::ReadResult<SyncFields> read_sync_fields_document(json::ByteSource& source) {
  return sync_json::read_sync_fields_document(source);
}

json::ReadResult<bool> read_has_recovery_record(json::ByteSource& source) {
  auto fields = sync_json::read_recovery_fields_document(source);
  // A reading error leaves here, so a malformed document is reported as an error and not as a
  // profile without a recovery record.
  PLANNER_TRY(fields);
  return fields->incoming_sync || fields->manual_cleanup;
}

void write_journal_document(json::Writer& w, const SyncJournal& journal) { json::write_value(w, journal); }

json::ReadResult<SyncJournal> read_journal_document(json::ByteSource& source) {
  return sync_json::read_sync_journal(source);
}

}  // namespace planner::profile_json
