#pragma once
// The Calendar view's body: the toolbar (mode, period arrows, Today, the filter, a new task
// on the anchor's date), then the month grid or the week and day hour grid of the filtered
// tasks.

#include <vector>

#include "base/date.h"
#include "model/plan.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

class Ui;

// The body in the room left below the view's header, at the local time of now.
void show_calendar_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui);
// The same at a given local time (the current-time line and the first scroll).
void show_calendar_body_at(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const DateTime& now);

// The toolbar row, wrapping when the room is narrow.
void show_calendar_toolbar(WorkspaceEdits& edits, Ui& ui);

// The Filter popup's body: "Show completed", then all projects, no project and each of the
// plan's projects as choices.
void calendar_filter_menu_body(CalendarFilter& filter, const Plan& plan, Ui& ui);

}  // namespace planner::workspace
