#pragma once
// The calendar's Week and Day modes: a header of day cells, the all-day strip, and the
// 24-hour grid with its timed blocks and the current-time line, scrolled apart per mode.

#include <vector>

#include "base/date.h"
#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

class Ui;

struct WeekColumns {
  std::vector<Date> dates;
  float column_width = 0;
  // The calendar's filtered task list.
  const std::vector<Task>* tasks = nullptr;
  // How far the hour grid scrolls the first time it is shown in this mode.
  float first_offset = 0;
  DateTime now;
};

// The header, the all-day strip (when a day has all-day tasks) and the hour grid in its
// vertical scroll area, filling the room left.
void show_calendar_week_columns(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const WeekColumns& columns);

}  // namespace planner::workspace
