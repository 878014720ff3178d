#pragma once
// Tests that change the plan shown themselves (app.model) take the steps an edit takes
// before its first write: the confirmed plan, while it is the one shown, is kept aside, and
// the plan as it stands becomes the undo snapshot.

#include "workspace/app/workspace_app.h"
#include "workspace/components/undo.h"

namespace planner::workspace {

inline void snapshot_before_change(WorkspaceApp& app) {
  set_confirmed_aside(app);
  set_undo_snapshot(app, app.link ? app.link->confirmed.aside : keep_plan(app.model));
}

}  // namespace planner::workspace
