#pragma once
// The Matrix view's body: the explanation and the four quadrant cards, two by two or stacked.

#include <vector>

#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/matrix/matrix_quadrants.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

class Ui;

// `tasks`: the Matrix view's list split by quadrant, each in deadline order.
void show_matrix_view(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const QuadrantTasks& tasks);

// One quadrant's card: its heading with the count, the subtitle, then its tasks as list rows
// or "No tasks".
void show_matrix_quadrants(WorkspaceEdits& edits, Ui& ui, Quadrant quadrant, const QuadrantTasks& tasks);

}  // namespace planner::workspace
