#pragma once
// What the hour grid of the Week and Day modes shows this frame, computed before anything
// is drawn: the hour lines and their labels, the day columns with their fills, their
// visible blocks (rectangles, colours, texts) and the current-time line. A pure function
// of the tasks, the dates, the palette and the visible area; tests build it without a
// window.

#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "model/task.h"
#include "workspace/calendar/chip_look.h"
#include "workspace/components/task_drag_kind.h"
#include "workspace/native/color.h"
#include "workspace/native/geometry.h"
#include "workspace/theme/palette.h"
#include "workspace/widgets/text/text_layout.h"

namespace planner::workspace {

struct HourGridInput {
  // The grid's top-left corner: the hour labels' column, then the day columns.
  Vec2 origin;
  std::vector<Date> dates;
  float column_width = 0;
  // The calendar's filtered task list; the blocks point into it.
  const std::vector<Task>* tasks = nullptr;
  Date anchor;
  DateTime now;
  // The part of the grid in view: blocks outside it are left out.
  Rect visible;
};

// The line of an hour, and its label ("09:00"; none for the line at 24:00) right-aligned
// to `label_right` and centred on `label_middle`.
struct HourLine {
  float y = 0;
  std::string label;
  float label_right = 0;
  float label_middle = 0;
};

struct HourBlockView {
  const Task* task = nullptr;
  Rect rect;
  TaskDragKind drag = TaskDragKind::Start;
  // The fill at rest (a hovered block takes the hover background).
  Color fill;
  Rect stripe;
  Color stripe_colour;
  // The title and the second line start at these points and are cut to `text_room`.
  Vec2 title_at;
  Color title_colour;
  bool struck = false;
  float text_room = 0;
  Vec2 second_at;
  // The time range, or the duration when the range does not fit; none in a low block.
  std::optional<std::string> second_line;
  // "{title}\n{range} · {duration or No estimate}".
  std::string hover_text;
};

struct HourColumnView {
  Date date;
  Rect rect;
  Color fill;
  // The 1-point line at the column's left edge.
  float edge_x = 0;
  std::vector<HourBlockView> blocks;
  // The current-time line, on today's column.
  std::optional<float> now_y;
};

struct HourGridView {
  Rect grid;
  std::vector<HourLine> hours;
  std::vector<HourColumnView> columns;
};

// The grid laid out for drawing; `second_text` measures the 11-point second line of a
// block.
HourGridView hour_grid_view(const HourGridInput& input, const Palette& palette, const TextMetrics& second_text);

// The estimate as "45m" / "1h" / "1h 1m", empty without an estimate above 0.
std::string short_duration(const Task& task);

// The text of an all-day chip: the chip label, with " · {estimate}" for an estimated task.
std::string all_day_chip_text(const Task& task, TaskDragKind kind);

// One day's cell of the all-day strip: its chips, and "{} more" under two of them when the
// day has more than three.
struct AllDayCellView {
  Rect cell;
  // The surface behind the chips, 1 point in from the column's edges.
  Rect fill;
  std::vector<CalendarChip> chips;
  std::optional<Rect> more;
  std::string more_text;
};

// The cell at `at` (its top-left), the column's width and the strip's height.
AllDayCellView all_day_cell_view(Date day, const std::vector<const Task*>& tasks, Vec2 at, float column_width,
                                 float height, const Palette& palette);

}  // namespace planner::workspace
