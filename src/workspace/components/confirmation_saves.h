#pragma once
// The permanent deletion and the restore against the owner: opened on the confirmed plan,
// following it while what they replace is stored as before, and settled by a late answer.

#include <optional>

#include "model/plan.h"
#include "model/record_id.h"
#include "workspace/app/unsettled_save.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/plan_changed_banner.h"

namespace planner::workspace {

// Asks whether the trashed task `task` is to be deleted for good, based on the confirmed
// plan (none without a link).
void open_purge_confirmation(WorkspaceApp& app, RecordId task);

// Asks whether `backup` is to replace the plan, based on the confirmed plan.
void open_restore_confirmation(WorkspaceApp& app, Plan backup);

// The confirmed plan moved on: a confirmation whose task (or, for a restore, whole plan)
// is stored as its base version follows it; otherwise its banner shows what changed.
void follow_confirmed_confirmations(WorkspaceApp& app);

// The banners over the two confirmations: the stored trashed task (or that it is gone),
// and for a restore the banner line alone.
PlanChangedBanner purge_banner(const WorkspaceApp& app);
PlanChangedBanner restore_banner(const WorkspaceApp& app);

// A confirm while the banner has shown the confirmed plan since an earlier frame: the
// confirmation is based on that plan from now on, since the user saw what it replaces.
void base_purge_on_shown_version(WorkspaceApp& app);
void base_restore_on_shown_version(WorkspaceApp& app);

// A restore's change once the owner stored it: the focus timer starts afresh from the
// restored settings, with no task.
void restart_focus_timer_after_restore(WorkspaceApp& app, const TimerSettings& restored);

// The fate of a confirmation's unanswered save, once `verdict` tells it. Stored: the
// confirmation closes as one saved in time does. Not stored: it may be confirmed again.
std::optional<SaveFate> settle_purge_confirmation(WorkspaceApp& app, const SaveVerdict& verdict);
std::optional<SaveFate> settle_restore_confirmation(WorkspaceApp& app, const SaveVerdict& verdict);

}  // namespace planner::workspace
