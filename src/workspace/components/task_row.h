#pragma once
// One row of the task lists (Inbox, Today, Someday, a project, a tag, Search, Archive,
// Trash; the matrix quadrants and the Upcoming day sections draw the same rows): the
// completion toggle, the title over its badges, and the "Task actions" menu button.

#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/color.h"
#include "workspace/native/geometry.h"
#include "workspace/planning/listed_task.h"
#include "workspace/theme/palette.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

// Whether clicks on rows select (the details pane shows the selection): the pane is open,
// the view lists tasks in rows (not Calendar, Board, Timeline, Habits, Timer or Settings)
// and the screen is at least 680 points wide.
bool rows_select(const WorkspaceApp& app, float screen_width);

// The row frame's fill: the accent tint for the selected row in select mode, else the hover
// background while the pointer is over the row, else none.
Color task_row_fill(const Palette& palette, bool selected, bool select_mode, bool hovered);

// The "Task actions" button's opacity: full for the selected task, or while the pointer lies
// in the visible area, no more than 8 points left of the row and within 4 points above or
// below it; 55 % otherwise.
float task_actions_opacity(bool selected, const Rect& row, Vec2 pointer, const Rect& visible);

// A click on a row's title: in select mode it selects the task and a double click opens it
// in the editor; otherwise a click opens it.
void row_title_clicked(WorkspaceApp& app, const Task& task, bool select_mode, bool clicked, bool double_clicked);

// Draws the row of the task (in a scope of its own, salted with its identifier) and handles
// its clicks; returns the frame's response.
Response task_row(WorkspaceEdits& edits, Ui& ui, const Task& task);

// A listed task's row as one of a long list: drawn only while it lies in view (culled_item),
// looked up in the visible plan when it is drawn and drawn from a copy of it (a click in the
// row may change the plan under it); nothing when the plan no longer has it.
void culled_listed_task_row(WorkspaceEdits& edits, Ui& ui, const ListedTask& listed);

}  // namespace planner::workspace
