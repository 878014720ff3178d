#pragma once
// A calendar chip laid out: where it goes, what it says, how it is coloured (its fill and
// the stripe at its left edge), and the colour a task brings to chips and blocks.

#include <optional>
#include <string>

#include "model/task.h"
#include "workspace/components/task_drag_kind.h"
#include "workspace/native/color.h"
#include "workspace/native/geometry.h"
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

// A task shown as a chip of a month cell or of the all-day strip.
struct CalendarChip {
  const Task* task = nullptr;
  Rect rect;
  TaskDragKind drag = TaskDragKind::Start;
  std::string text;
  ChipLook look;
};

}  // namespace planner::workspace
