#pragma once
// How a calendar chip is coloured: its fill, the stripe at its left edge, and the colour a
// task brings to chips and blocks.

#include <optional>

#include "model/task.h"
#include "workspace/native/color.h"
#include "workspace/theme/palette.h"

namespace planner::workspace {

// The project's strong colour (identifier mod 7), or the faint text colour without one.
Color task_chip_color(const Palette& palette, const Task& task);

struct ChipLook {
  Color fill;
  // The 3-point stripe at the left edge, when drawn.
  std::optional<Color> stripe;

  bool operator==(const ChipLook&) const = default;
};

}  // namespace planner::workspace
