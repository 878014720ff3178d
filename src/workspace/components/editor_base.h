#pragma once
// The task editor's draft against a confirmed plan that moves on while it is open. While
// the edited task is stored as the draft's base version, the base follows the confirmed
// plan; once that task changed, the plan-changed banner shows its stored version, and a
// save made after the banner showed it applies the draft's changes over that version
// (never the old copy, which would undo the other change). A save whose answer came late or
// not at all is settled here too.

#include <optional>

#include "base/date.h"
#include "model/plan.h"
#include "model/task.h"
#include "workspace/app/task_draft.h"
#include "workspace/app/unsettled_save.h"
#include "workspace/app/workspace_app.h"

namespace planner::workspace {

// `current` with the draft's changes: each group of fields in which `edited` differs from
// `from` comes whole from `edited` (the dates together, the time with its reminder, the
// repetition with its series fields, completion with its date), every other field from
// `current`. The identifier is `current`'s.
Task apply_task_changes(const Task& from, const Task& edited, const Task& current);

// What a save of the draft stores, given the task validation made of it: that task, or,
// when the visible plan stores the edited task otherwise than the draft's origin, the
// draft's changes applied over the stored task. Changes are counted from the origin as the
// editor would save it untouched on `today`, so what validation alone normalises is no
// change of the user's.
Task task_to_save(const TaskDraft& draft, Task validated, const Plan& visible, Date today);

// The confirmed plan moved on: with the edited task (none for a new entry) stored as the
// draft's base version, the editor's base becomes the confirmed marker.
void follow_confirmed_editor(WorkspaceApp& app);

// The confirmed marker while the plan-changed banner shows (the base differs from it); none
// otherwise.
std::optional<Marker> shown_plan_marker(const WorkspaceApp& app);

// A save while the banner shows the confirmed plan since an earlier frame: the draft is
// based on that plan and its version of the task from now on.
void base_on_shown_version(WorkspaceApp& app, TaskDraft& draft);

// The fate of the editor's unanswered save, once `verdict` tells it. Stored: a draft that
// still makes the sent task closes; one edited since stays open with its later edits unsent,
// now editing the stored task on the plan that holds it. Not stored: the draft may be saved
// again. Returns the fate, none when nothing was settled.
std::optional<SaveFate> settle_editor_draft(WorkspaceApp& app, const SaveVerdict& verdict);

}  // namespace planner::workspace
