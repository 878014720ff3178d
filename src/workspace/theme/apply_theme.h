#pragma once
// Publishing a theme: the process-wide palette, the program's style records and the
// toolkit's style, and the window's own light or dark frame.

#include "model/interface_settings.h"
#include "workspace/native/gui_context.h"
#include "workspace/theme/palette.h"
#include "workspace/theme/style.h"

namespace planner::workspace {

// The visual settings of the palette's variant, built on that variant's defaults.
Visuals theme_visuals(const Palette& palette);

// Builds and publishes the palette of the pair, installs its visual settings, spacing and
// text styles as the style of the matching variant, makes that variant the one in use,
// copies it into the current toolkit context (when there is one), asks the window for the
// matching frame and requests a repaint. Returns the palette.
Palette apply_theme(GuiContext& context, ThemeStyles& styles, Appearance appearance, Accent accent);

}  // namespace planner::workspace
