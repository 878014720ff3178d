/*
 * Shows the page by handing its arguments to the sync section.
 */
#include "workspace/settings/settings_page.h"

namespace planner::workspace {

void show_settings_page(WorkspaceApp& app, GuiContext& context, Ui& ui) { show_sync_section(app, context, ui); }

}  // namespace planner::workspace
