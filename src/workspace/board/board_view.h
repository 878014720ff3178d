#pragma once
// The Board view's body: To do, In progress, the user's columns and Done side by side, each
// a section card with its header and its cards; cards are dragged between and within
// columns, opened by a click and moved by their "Move to" menu.

#include <vector>

#include "model/task.h"
#include "workspace/app/workspace_app.h"
#include "workspace/board/board_lists.h"
#include "workspace/components/body_containers.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// The columns inside the board's scroll area.
void show_board_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const BoardLists& lists,
                     const BoardLayout& layout);
// While a card is dragged: its 208 × 36 preview near the pointer, kept whole on the screen.
void board_drag_preview(WorkspaceEdits& edits, Ui& ui);

// Where the preview's top-left goes: 12 points right of and below the pointer, at most the
// screen's bottom-right less (214, 42).
Vec2 board_preview_origin(Vec2 pointer, const Rect& screen);

}  // namespace planner::workspace
