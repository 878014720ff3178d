#pragma once
// The Planner view: fifteen day columns from the planner's first day, each with its heading,
// workload and task cards, side by side in a strip that scrolls sideways; below 960 points
// the narrow planner of one day instead.

#include <cstdint>
#include <vector>

#include "base/date.h"
#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/color.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

class Ui;

inline constexpr float kPlannerColumnWidth = 300;
inline constexpr float kPlannerColumnGap = 12;

// The view in the planner's region (declared for the frame in frame/regions.h).
void show_planner_panel(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool interactive, bool narrow);

// One column's content, at most `height` high: the heading, the workload bar and the day's
// list, which scrolls within the rest.
void show_planner_day_column(WorkspaceEdits& edits, GuiContext& context, Ui& ui, Date day,
                             const std::vector<Task>& tasks, std::uint64_t available, float height);

// The heading row: the weekday in the heading font, the date as "%d.%m" and, for today, the
// "Today" badge at the row's end.
void show_planner_day_heading(Ui& ui, const char* weekday, Color muted, Color accent, Date day, Date today);

}  // namespace planner::workspace
