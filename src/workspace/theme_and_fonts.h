#pragma once
// The one place where the window takes on the plan's colour theme, accent and interface
// font.

#include "model/plan.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

// Applies the plan's appearance and accent and installs the fonts of its interface font.
void apply_theme_and_fonts(GuiContext& context, const Plan& plan);

}  // namespace planner::workspace
