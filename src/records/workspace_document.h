#pragma once

#include "model/plan.h"
#include "records/sync_fields.h"

namespace planner {

// The whole of workspace.json: the plan's keys followed, in the same object, by the
// synchronisation keys.
struct WorkspaceDocument {
  Plan plan;
  SyncFields sync;

  bool operator==(const WorkspaceDocument&) const = default;
};

}  // namespace planner
