#pragma once
// Adding a task from a day: the "+ Add for this date" item of a day's context menu, and the
// calendar day's whole menu. Both only open the editor; nothing reaches the plan before it
// saves.

#include "base/date.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"

namespace planner::workspace {

class Ui;

// "+ Add for this date": a click opens the editor on a new task for `day` (not an event),
// replacing any open editor, and closes the menu. Returns whether it was clicked.
bool add_for_this_date_item(WorkspaceEdits& edits, Ui& ui, Date day);

// The context menu of a calendar day (a month cell, a day column of the hour grid):
// "+ Add for this date" and "Event on this date"; either moves the calendar to the day and
// opens the editor on a new task or event for it.
void calendar_day_menu_body(WorkspaceEdits& edits, Ui& ui, Date day);

}  // namespace planner::workspace
