#pragma once
// The Settings view: one column of foldable section cards, each editing one part of the
// plan or of this device's settings that the plan carries.

#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// The whole page inside the view's scroll area.
void show_settings_page(WorkspaceEdits& edits, GuiContext& context, Ui& ui);

// The Sync section, drawn first on the page: only while a worker link exists; starts the
// owner action that the section asks for.
void show_sync_section(WorkspaceEdits& edits, GuiContext& context, Ui& ui);

}  // namespace planner::workspace
