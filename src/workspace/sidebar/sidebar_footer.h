#pragma once
#include "workspace/components/workspace_edits.h"
// The sidebar's footer: Focus (with the focus timer feature), Reminders, Color theme,
// Archive, Trash and Settings, in a row (expanded sidebar) or a column (the rail).

#include <cstdint>
#include <string>

namespace planner::workspace {

class Ui;
struct WorkspaceApp;

// The focus timer's remaining time as minutes and seconds, each at least two digits:
// "25:00", "03:05", "123:00".
std::string focus_remaining_text(std::uint64_t remaining_seconds);

// The six buttons; `wide`: the row, where a running timer shows its remaining time.
void sidebar_footer(WorkspaceEdits& edits, Ui& ui, bool wide);

// The rail's column: 2 points between items, 10 points of space, then the footer.
void sidebar_footer_column(WorkspaceEdits& edits, Ui& ui);

}  // namespace planner::workspace
