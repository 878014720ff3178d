// The empty bodies of the views that do not exist yet (see view_bodies.h).

#include "workspace/central/view_bodies.h"

namespace planner::workspace {

void show_settings_page(WorkspaceApp&, GuiContext&, Ui&) {}
void show_conflict_banner(WorkspaceApp&, Ui&) {}

}  // namespace planner::workspace
