/*
 * Writes the workspace document as one JSON object and reads it back in two passes, one for the
 * plan and one for the synchronisation keys, joining both results at the end.
 */
#include "codecs/sync/workspace_document_json.h"

#include "codecs/plan/plan_json.h"
#include "codecs/sync/sync_fields_json.h"

namespace planner::sync_json {

void write_workspace_document(json::Writer& w, const Plan& plan, const SyncFields& sync) {
  w.begin_object();
  // Both calls add members to the object opened above, so their order fixes the order of keys in
  // the file.
  plan_json::serialize_plan_sync_json(plan, w);
  write_sync_field_members(w, sync);
  w.end_object();
}

void write_workspace_document(json::Writer& w, const WorkspaceDocument& document) {
  write_workspace_document(w, document.plan, document.sync);
}

Status<std::string> write_workspace_file(const WorkspaceDocument& document, json::ByteSink& sink) {
  json::Writer w(sink, json::Layout::pretty);
  write_workspace_document(w, document);
  return w.finish();
}

json::ReadResult<WorkspaceDocument> read_workspace_document(json::ByteSource& plan_pass, json::ByteSource& sync_pass) {
  auto plan = plan_json::read_plan_document(plan_pass);
  // A plan that fails to read ends here, before the second source is used.
  PLANNER_TRY(plan);
  auto sync = read_sync_fields_document(sync_pass);
  PLANNER_TRY(sync);
  return WorkspaceDocument{std::move(plan).value(), std::move(sync).value()};
}

}  // namespace planner::sync_json
