#pragma once
// A planner day's quick entry: opening it, turning its line into a task, and saving that
// task as a new one of the plan.

#include "base/date.h"
#include "base/result.h"
#include "model/quick_entry.h"
#include "model/task.h"
#include "workspace/app/planner_entry_state.h"
#include "workspace/app/workspace_app.h"

namespace planner::workspace {

// Opens the day's quick entry unless one is open there: an empty default task, empty
// texts, no message, both panels closed, title focus asked for, based on the confirmed
// snapshot (none without a link).
void open_planner_entry(WorkspaceApp& app, Date day);
bool planner_entry_open(const WorkspaceApp& app, Date day);

// The task the entry's line makes of a copy of its task on its day, or the parser's
// message. Tags typed in the line are kept as typed, each spelling once.
Result<Task, QuickEntryError> planner_entry_draft(const PlannerEntryDraft& entry);

// The entry's base follows the confirmed snapshot: a newer one becomes its base.
void follow_confirmed_base(const WorkspaceApp& app, PlannerEntryDraft& entry);

// Saves the entry's task as a new task with an undo snapshot. Returns true when the save
// is confirmed (the entry is done); otherwise the entry keeps its texts and holds the
// message: the parser's, "This project was deleted. Choose another project or Inbox."
// for a project the visible plan no longer has, the refusal's text (identifiers
// exhausted), or "Save was not confirmed. Your draft is still open." for a save that is
// pending or was not taken. Then the title asks for focus again when `refocus`.
bool save_planner_entry(WorkspaceApp& app, PlannerEntryDraft& entry, bool refocus);
// The fate of an entry's unanswered save, once `verdict` tells it: stored, an entry that
// still makes the task sent closes (so a second Save cannot add it again); not stored, the
// entry stays to be saved again. Returns the fate, none when nothing was settled.
std::optional<SaveFate> settle_planner_entries(WorkspaceApp& app, const SaveVerdict& verdict);

// The messages of a refused save.
const char* deleted_project_text();
const char* unconfirmed_entry_text();

}  // namespace planner::workspace
