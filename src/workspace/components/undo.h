#pragma once
// The window's one-level undo: the copy of the visible plan taken before a change, and the
// step that takes that change back.
//
// A snapshot is taken by the operation that makes a change and is marked fresh for the rest
// of the frame; the first saved submission after it consumes the mark. A saved change that took no snapshot of its
// own drops the snapshot, unless it touched only this device's interface settings (which
// undo never reverts), so undo never takes back a saved change it was not taken for.

#include "model/plan.h"
#include "workspace/app/workspace_app.h"

namespace planner::workspace {

// "Task moved to archive" in the current language: the notice of a completion that archived
// the task at once (a notice in the other language is not this one).
const char* archive_notice_text();

// `model` becomes the undo snapshot (replacing any earlier one), marked fresh; a showing
// "Task moved to archive" notice is dismissed, since its Undo would now undo another change.
void set_undo_snapshot(WorkspaceApp& app, KeptPlan model);

// Whether the two plans differ at most in this device's interface settings (language,
// font, appearance, accent, scale, hidden features, collapsed groups, navigation order).
// `b` holds `a`'s settings during the comparison and its own again after it.
bool differs_only_in_device_settings(const Plan& a, Plan& b);

// Takes the last change back: the snapshot replaces the visible plan (keeping this
// device's settings) and is submitted on top of the state the change created. A Project
// view whose project the snapshot lacks moves to the parent project, when the snapshot has
// it, or to Today. Without a snapshot nothing happens and nothing is submitted.
void undo_last_change(WorkspaceApp& app);

}  // namespace planner::workspace
