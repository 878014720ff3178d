#include "workspace/theme_and_fonts.h"

namespace planner::workspace {

void apply_theme_and_fonts(GuiContext& /*context*/, const Plan& /*plan*/) {
  // No palettes or font families yet: the toolkit's default style and the built-in
  // default fonts stay in force.
}

}  // namespace planner::workspace
