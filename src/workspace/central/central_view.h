#pragma once
// The central panel's contents: the synchronisation conflict banner, the Search view's
// search box, the header of the current view and the view's body in the container it needs.

#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// The conflict banner row and the current view, inside the central panel (which the frame
// draws disabled while `interactive` is false).
void show_central_view(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool interactive);

}  // namespace planner::workspace
