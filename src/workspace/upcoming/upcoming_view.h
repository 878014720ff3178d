#pragma once
// The Upcoming view: a strip of the next six days, today first, above a scrolling list of
// day groups (the six days and every later day with a task). A day's button scrolls the
// list to its group; buttons and groups take tasks dragged onto them.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/date.h"
#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/geometry.h"
#include "workspace/native/gui_context.h"
#include "workspace/planning/view_tasks.h"

namespace planner::workspace {

class Ui;

struct UpcomingStripButton {
  Date date;
  // "Today", or "Mon 15" with " •" when the day has tasks.
  std::string label;
  // "15 December".
  std::string hover;

  bool operator==(const UpcomingStripButton&) const = default;
};

// The buttons of the first six days of the groups.
std::vector<UpcomingStripButton> upcoming_strip_buttons(const UpcomingDays& days, Date today);

// How high the strip of buttons of these sizes is: one row of them, and room for the
// sideways scroll bar below when the row is wider than the room.
float upcoming_strip_height(std::span<const Vec2> button_sizes, float gap, float available_width, float bar_width);

// The strip's buttons in one row that scrolls sideways when it is wider than the room: a
// click selects the day for this frame, a task dropped on a button moves to its day.
void upcoming_day_strip(WorkspaceEdits& edits, Ui& ui, const UpcomingDays& days, std::optional<Date>& selected);

// Every day group in date order; while a task is dragged, the list scrolls near its edges.
void upcoming_day_list(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const UpcomingDays& days,
                       std::optional<Date> selected);

// The strip, a separator, the list in its own scroll area, and the drag preview.
void show_upcoming_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const UpcomingAgenda& agenda);

}  // namespace planner::workspace
