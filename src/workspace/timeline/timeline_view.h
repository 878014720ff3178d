#pragma once
// The Timeline view: a fortnight from a Monday with one bar per dated task, a day ruler and
// a line for today. The central view computes the layout from the anchor and its room.

#include <vector>

#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/body_containers.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"
#include "workspace/planning/listed_task.h"

namespace planner::workspace {

class Ui;

// Previous week, the window's dates ("14.12 — 27.12"), Next week and Today; they move the
// anchor, which the layout shows from the next frame on.
void show_timeline_navigation(WorkspaceEdits& edits, Ui& ui, const TimelineLayout& layout);

// The ruler, one row for each task of the list whose span the window shows (in list order),
// then the today line over the bars; "No tasks in this date range" when no row is drawn.
void show_timeline_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const TimelineLayout& layout,
                        const std::vector<ListedTask>& tasks);

}  // namespace planner::workspace
