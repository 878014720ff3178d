#pragma once
// The calendar's month grid: the weekday header, the day cells with their chips or their
// dot and popup, and the small day lists of the popups and the overflow menus.

#include <vector>

#include "base/date.h"
#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/calendar/calendar_layout.h"
#include "workspace/components/workspace_edits.h"

namespace planner::workspace {

class Ui;

// The short weekday names over the columns, each centred in a box of the cell width and 23
// points high, 3 points apart.
void month_weekday_header(Ui& ui, const CalendarGrid& grid, float cell_width);

// One day cell at its place in the layout (`cell.rect`).
void month_day_cell(WorkspaceEdits& edits, Ui& ui, const MonthCell& cell);

// The day's tasks as buttons with their chip labels, in a scroll area at most 280 high; a
// click opens a task and closes the popup, and so does the start of a drag from a row.
void day_task_list_scroll(WorkspaceEdits& edits, Ui& ui, Date day, const std::vector<const Task*>& tasks);

}  // namespace planner::workspace
