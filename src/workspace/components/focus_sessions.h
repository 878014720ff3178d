#pragma once
// Counting finished focus phases for the timer's task at the owner, exactly once each (see
// focus_session_ledger.h). These changes are automatic: no undo snapshot, and no notice
// when one has to wait.

#include "model/record_id.h"
#include "workspace/app/workspace_app.h"

namespace planner::workspace {

// A focus phase tied to `task` ran out: the session is owed to the task and submitted at
// once when the link is quiet (no save or action unsettled, no read due or running).
void count_focus_session(WorkspaceApp& app, RecordId task);

// Each frame: decides a session whose save outcome was unknown once a confirmed read has
// come back, and submits the owed sessions, based on the confirmed plan, when the link is
// quiet. A task that is gone from the confirmed plan drops its owed sessions.
void settle_focus_sessions(WorkspaceApp& app);

// The late answer of the save that carried sessions: a confirmed save settles them, an
// unknown outcome leaves them to the next confirmed read, any other answer owes them again.
void take_focus_sessions_answer(WorkspaceApp& app, bool save_confirmed, bool outcome_unknown);

}  // namespace planner::workspace
