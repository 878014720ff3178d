#pragma once
// The process-wide palette every view draws with. Readers copy it under a shared lock and
// draw with the copy; nothing holds the lock while drawing.

#include "workspace/theme/palette.h"

namespace planner::workspace {

// A copy of the process-wide palette; before the first publish_palette it is nord with
// the theme's own (cyan) accent.
Palette read_palette();

// Replaces the whole process-wide palette at once.
void publish_palette(const Palette& palette);

}  // namespace planner::workspace
