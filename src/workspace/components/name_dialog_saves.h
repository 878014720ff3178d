#pragma once
// The name dialog's save against the owner: the base it is opened on, how that base follows
// the confirmed plan, and how an unanswered save of it ends.

#include <optional>

#include "model/plan.h"
#include "workspace/app/name_dialog_state.h"
#include "workspace/app/unsettled_save.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/name_dialog.h"

namespace planner::workspace {

// Opens `dialog` in place of any open one, based on the confirmed plan (none without a
// link); an edit or rename counts its changes from the texts stored there.
void open_name_dialog(WorkspaceApp& app, NameDialog dialog);

// The record a save of the dialog, applied to `applied` with `outcome`, sends: the new
// record (the plan's last project, habit or column) or the renamed one with its texts; none
// when it renames a record the plan no longer has or nothing was applied.
std::optional<SentName> sent_name(const NameDialog& dialog, const NameDialogOutcome& outcome, const Plan& applied);

// Whether `plan` holds the record with the texts sent (a project's description included).
bool plan_holds(const Plan& plan, const SentName& sent);

// The confirmed plan moved on: an open dialog whose record is stored as its base version
// (always so for a new record) follows it.
void follow_confirmed_name_dialog(WorkspaceApp& app);

// A save while the banner has shown the confirmed plan since an earlier frame: the dialog
// is based on it from now on.
void base_dialog_on_shown_version(WorkspaceApp& app, NameDialog& dialog);

// The confirmed marker the dialog's banner stands for now; none while it is hidden.
std::optional<Marker> name_dialog_banner_marker(const WorkspaceApp& app, const NameDialog& dialog);

// The fate of the open dialog's unanswered save, once `verdict` tells it. Stored: a dialog
// that still holds the texts sent closes as a confirmed save would (a new project is then
// shown); one edited since stays open as the rename of the record its save stored. Not
// stored: it may be saved again. Returns the fate, none when nothing was settled.
std::optional<SaveFate> settle_name_dialog(WorkspaceApp& app, const SaveVerdict& verdict);

}  // namespace planner::workspace
