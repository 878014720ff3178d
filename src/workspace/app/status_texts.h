#pragma once
// The status texts of saves and reads: the status line while work is in flight, the
// notice each reply leaves, and the editor's banner after an unconfirmed save.

#include <optional>
#include <string>

#include "protocol/local_error.h"
#include "workspace/app/job_replies.h"
#include "workspace/app/submit_outcome.h"
#include "workspace/app/workspace_app.h"

namespace planner::workspace {

// Which running action jobs the status line waits on: the main window's any, the task
// editor's only a desktop save (a settings action is the settings page's business).
enum class AwaitedJobs { Any, Saves };

// The status line while a save or read is in flight at `now`: the save's unknown outcome,
// the read that settles it, a running action job of the awaited kind, or a read job running
// for 100 ms or more; none without a link or when nothing is in flight.
std::optional<std::string> save_status_text(const WorkspaceApp& app, Clock::time_point now,
                                            AwaitedJobs awaited = AwaitedJobs::Any);

// The editor's banner after a save that did not close it: the refusal text for Refused,
// otherwise that the save was not confirmed and the draft is still open.
std::string draft_notice_text(const SubmitOutcome& outcome);

// "Save confirmed. Review the saved version.": also the notice once a read shows that a
// save whose answer was lost is stored.
std::string save_confirmed_notice();

// The notice an action job's reply leaves.
std::string save_outcome_notice(const SaveOutcome& outcome);
std::string save_outcome_notice(const LocalError& error);

}  // namespace planner::workspace
