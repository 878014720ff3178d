#pragma once
// workspace.json: one object holding the plan's keys followed by the synchronisation keys.

#include <string>

#include "codecs/json/reader.h"
#include "codecs/json/source.h"
#include "codecs/json/writer.h"
#include "records/workspace_document.h"

namespace planner::sync_json {

// Writes the document's one object: the plan's members as the plan writer gives them, then
// the synchronisation keys that have content. Call the writer's finish() for a sink.
void write_workspace_document(json::Writer& w, const WorkspaceDocument& document);
// The same for a plan and synchronisation keys held apart (the owner's, written without a copy).
void write_workspace_document(json::Writer& w, const Plan& plan, const SyncFields& sync);

// Writes the document pretty into `sink` and flushes it; gives the sink's failure text.
Status<std::string> write_workspace_file(const WorkspaceDocument& document, json::ByteSink& sink);

// Reads the document in two passes over the same bytes, each from the start: the plan (which
// skips the synchronisation keys) from `plan_pass`, the synchronisation keys (which skip the
// plan's) from `sync_pass`. Each pass must be a whole document. Gives the first error.
json::ReadResult<WorkspaceDocument> read_workspace_document(json::ByteSource& plan_pass, json::ByteSource& sync_pass);

}  // namespace planner::sync_json
