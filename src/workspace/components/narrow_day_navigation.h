#pragma once
// The day navigation of the narrow planner, and the "Today" badge of a planner day heading.

#include "base/date.h"
#include "workspace/native/color.h"

namespace planner::workspace {

class Ui;

// The day after and before `day`; `day` itself at the ends of the date range.
Date next_day_or_same(Date day);
Date previous_day_or_same(Date day);

// One row: "Next day" and "Previous day" (44-point icon buttons) and "Today" (at least 44 by
// 44), each moving `selected`. Returns whether it changed.
bool narrow_day_navigation(Ui& ui, Date& selected, Date today);

// The tinted pill "Today" in the colour.
void today_badge(Ui& ui, Color color);

}  // namespace planner::workspace
