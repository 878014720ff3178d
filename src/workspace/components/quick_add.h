#pragma once
// The quick-add bar: a title and Enter add a task to the current view with the view's
// defaults; Shift+Enter opens it in the editor instead; "Add" with an empty field opens the
// editor on a blank task.

#include "workspace/app/unsettled_save.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/gui_context.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

// Below this field width the hint is the short one.
inline constexpr float kQuickAddLongHintWidth = 420;
inline constexpr const char* kQuickAddFieldName = "quick-task-title";

// The hint of a field this wide: "New task… Enter to add, Shift+Enter for details", or
// "New task…" below 420 points.
const char* quick_add_hint(float field_width);

// The bar, laid out from left to right: the add icon, the field and "Add".
void show_quick_add(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool interactive);

// Adds the field's trimmed text as a task of the current view and submits it; the field
// empties once the save is confirmed. Nothing happens for a blank text.
void add_quick_task(WorkspaceEdits& edits);

// The fate of the quick add's unanswered save, once `verdict` tells it. The field keeps its
// text either way: only a save confirmed in time empties it. Returns the fate, none when
// nothing was settled.
std::optional<SaveFate> settle_quick_add(WorkspaceApp& app, const SaveVerdict& verdict);

}  // namespace planner::workspace
