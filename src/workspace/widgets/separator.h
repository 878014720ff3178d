#pragma once
// The thin line between groups in panels, popups and dialogs.

namespace planner::workspace {

class Ui;

// The whole available width by 1 point, a 1-point line through its middle in `border`.
void themed_separator(Ui& ui);
// The same line through the middle of `spacing` points of height.
void themed_separator(Ui& ui, float spacing);

}  // namespace planner::workspace
