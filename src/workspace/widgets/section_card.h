#pragma once
// The frame the views' section cards share (board columns, the habit statistics): the
// palette's surface fill, a 1-point border in its border colour, corner radius 10, inner
// margin 14, no shadow.

#include "workspace/theme/palette.h"
#include "workspace/widgets/frame.h"

namespace planner::workspace {

FrameStyle section_card_frame(const Palette& palette);

}  // namespace planner::workspace
