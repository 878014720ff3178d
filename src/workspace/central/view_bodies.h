#pragma once
// The body of each view under the central header, from the table of bodies: one entry per
// view kind, beside the view's descriptor (planning/view_descriptors.h).

#include "model/view.h"
#include "workspace/app/workspace_app.h"
#include "workspace/central/view_lists.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// Draws the body of `view` (the view the frame started with) over its lists, in the
// container it needs: a scroll area, or the board's and the habits' own rows. The Planner
// has none here: the frame gives it a region of its own.
void show_view_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const View& view, const ViewLists& lists,
                    bool interactive);

}  // namespace planner::workspace
