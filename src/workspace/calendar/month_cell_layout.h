#pragma once
// What one day cell of the month grid shows this frame, computed before anything is drawn:
// its fill and border from the anchor, the pointer and the day, the day number, and either
// the chips with their rectangles and an overflow button or the dot of a short cell. A pure
// function of the cell, the dates, the palette and the pointer; tests build it without a
// window.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "model/task.h"
#include "workspace/calendar/calendar_layout.h"
#include "workspace/calendar/chip_look.h"
#include "workspace/components/task_drag_kind.h"
#include "workspace/native/color.h"
#include "workspace/native/geometry.h"
#include "workspace/theme/palette.h"
#include "workspace/widgets/text/text_layout.h"

namespace planner::workspace {

struct MonthCellInput {
  Date anchor;
  Date today;
  // The pointer, when it may hover a cell: the window takes input and nothing is dragged.
  std::optional<Vec2> pointer;
  // The screen's vertical middle: a short cell's popup opens above a cell below it.
  float screen_middle = 0;
  // The buttons' horizontal inner margin, on both sides of the overflow text.
  float button_padding = 0;
};

// The button under the chips for the tasks that did not fit.
struct MonthOverflow {
  Rect rect;
  // The hover text and accessible label: "Ещё {}" / "{} more".
  std::string long_text;
  // What the button shows: the long text, or "+{}" when that does not fit.
  std::string text;
  // The tasks of its menu, after the shown ones.
  std::vector<const Task*> hidden;
};

struct MonthCellView {
  Rect rect;
  bool anchor = false;
  // The pointer on the cell but not on one of its chips or its button.
  bool hovered = false;
  Color fill;
  Color border;
  // The day number, centred on its position, on an accent disc for today.
  Vec2 number;
  std::string number_text;
  bool today = false;
  Color number_colour;
  // "14 декабря" / "14 December".
  std::string label;
  // The chip area of a tall cell, where its chips and button are clipped.
  std::optional<Rect> chip_area;
  std::vector<CalendarChip> chips;
  std::optional<MonthOverflow> overflow;
  // A short cell with tasks: its dot, and where the popup of its tasks opens.
  std::optional<Vec2> dot;
  bool popup_above = false;
};

// The cell laid out for drawing; `chip_text` measures the 12-point text of the overflow
// button.
MonthCellView month_cell_view(const MonthCell& cell, const MonthCellInput& input, const Palette& palette,
                              const TextMetrics& chip_text);

}  // namespace planner::workspace
