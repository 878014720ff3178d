// The regions whose views do not exist yet: each draws nothing, so the frame shows the
// region empty at its size and fill. A view that supplies one deletes it here.

#include "workspace/frame/regions.h"

namespace planner::workspace {

void show_planner_panel(WorkspaceApp&, GuiContext&, Ui&, bool, bool) {}
void open_planner_entry(WorkspaceApp&, Date) {}
// No entry can be open while open_planner_entry opens none.
bool planner_entry_open(const WorkspaceApp&, Date) { return false; }

}  // namespace planner::workspace
