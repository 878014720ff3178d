#pragma once
// The Focus view's body: the task picker, the countdown ring, Start or Pause, Reset and the
// count of completed sessions, centred one under another.

#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// `dial_size` is the ring's square (the central view's focus_dial_size).
void show_focus_view(WorkspaceEdits& edits, GuiContext& context, Ui& ui, float dial_size);

}  // namespace planner::workspace
