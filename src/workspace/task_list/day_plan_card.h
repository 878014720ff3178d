#pragma once
// The Today list's day plan card: the "Day plan" disclosure row, the summary of the day's
// minutes, and while unfolded the timeline strip, its legend and hint, and the lists of
// timed entries, flexible tasks and tasks without an estimate. The card reports what the
// user asked for as a DayPlanAction, which its host carries out.

#include <optional>

#include "workspace/app/day_plan_schedule.h"
#include "workspace/app/day_plan_state.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"
#include "workspace/task_list/day_plan_action.h"
#include "workspace/task_list/day_plan_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// Today's schedule from the cache, built first when the cache is empty or of another day.
const DayPlanSchedule& today_day_schedule(DayPlanState& card, const Plan& plan, Date today);

// The summary under the disclosure row: the working hours, busy and free minutes, and the
// overload in the danger colour when there is any.
void day_plan_summary(Ui& ui, const DayPlanSchedule& schedule);

// The strip, the legend, the hint and the lists, drawn for `plan` (the visible plan).
std::optional<DayPlanAction> day_plan_view(Ui& ui, const Plan& plan, const DayPlanSchedule& schedule);

// One row of the lists: the title (dragged onto the strip or clicked to open the task when
// movable), its second line, and the ↑ and ↓ buttons of a flexible task or "Unpin" of a
// timed one.
std::optional<DayPlanAction> day_plan_row(Ui& ui, const DayPlanRow& row, Date date);

// The contents of the card: the disclosure row, the summary, and the view while unfolded;
// then the action the view reported is carried out.
void day_plan_section(WorkspaceEdits& edits, GuiContext& context, Ui& ui);

}  // namespace planner::workspace
