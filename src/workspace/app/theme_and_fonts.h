#pragma once
// The one place where the window takes on the plan's colour theme, accent and interface
// font.

#include "model/plan.h"
#include "workspace/native/gui_context.h"
#include "workspace/widgets/ui_state.h"

namespace planner::workspace {

// Applies the plan's appearance and accent and installs the fonts of its interface font;
// the widgets of the window find the baked fonts through `ui`.
void apply_theme_and_fonts(GuiContext& context, UiState& ui, const Plan& plan);

struct WorkspaceApp;

// Applies the theme again when the plan's appearance or accent differs from the pair last
// applied, and installs the fonts again when its interface font differs. Returns whether
// the theme was applied.
bool reapply_changed_theme_and_fonts(GuiContext& context, WorkspaceApp& app);

}  // namespace planner::workspace
