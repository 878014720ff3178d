#pragma once
// What the calendar shows, computed before anything is drawn: the month grid's cells with
// their tasks and the split of each cell into chips and an overflow button, the hour
// grid's columns and the rectangles of their blocks, and the small rules of the toolbar.
// Pure functions of the plan's tasks, the dates and the room; tests build them without a
// window.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"
#include "model/plan.h"
#include "model/task.h"
#include "workspace/components/task_drag_kind.h"
#include "workspace/native/geometry.h"
#include "workspace/planning/calendar_dates.h"
#include "workspace/planning/list_filters.h"

namespace planner::workspace {

inline constexpr float kCalendarGap = 3;
inline constexpr float kHourLabelWidth = 54;
inline constexpr float kHourGridMargin = 10;
inline constexpr float kHourHeaderHeight = 50;
inline constexpr float kChipHeight = 21;
inline constexpr float kChipSpacing = 2;
// A month cell lower than this shows a dot and a popup in place of chips.
inline constexpr float kTallCellHeight = 51;

// Start when the day is the task's start, else Due (shown for its deadline, or no start).
TaskDragKind day_drag_kind(const Task& task, Date day);

// "Срок · {}" / "Due · {}" for a due-date item; else "HH:MM  title" for a timed task; else
// the title.
std::string chip_label_text(const Task& task, TaskDragKind kind);

// One cell of the month grid.
struct MonthCell {
  Date date;
  bool outside_month = false;
  // The calendar list's tasks starting or due that day, in list order.
  std::vector<const Task*> tasks;
  Rect rect;
};

struct MonthGridLayout {
  CalendarGrid grid;
  float cell_width = 0;
  float cell_height = 0;
  std::vector<MonthCell> cells;  // row by row
};

// The grid of the anchor's month in the room below the weekday header (`origin` is the
// top-left of the first cell, `room` the size left for the rows).
MonthGridLayout month_grid_layout(Date anchor, const std::vector<Task>& tasks, Vec2 origin, float width,
                                  float rows_height);

// The inside of a tall cell: how many chips, and how many tasks go to the overflow button.
struct MonthCellChips {
  bool tall = false;
  Rect chip_area;
  std::uint32_t slots = 0;
  std::size_t shown = 0;
  std::size_t hidden = 0;
};
MonthCellChips month_cell_chips(const Rect& cell, std::size_t task_count);

// Where the day number is centred in a cell.
Vec2 month_day_number_position(const Rect& cell);

// "Ещё {}" / "{} more".
std::string more_tasks_long_text(std::size_t hidden);
// "+{}".
std::string more_tasks_short_text(std::size_t hidden);

// The width of a week or day column: the room shared by the columns after the hour labels
// and the margin, at least 116 (Week) or 105 (Day).
float hour_column_width(CalendarMode mode, float available_width, std::uint32_t columns);

// How far the hour grid is scrolled when first shown: an hour above the start of the
// working day, or 08:00 when the working hours are not a forward range.
float hour_grid_first_offset(const Plan& plan);

// The minute a double click at `y` (points below the grid's midnight line) stands for: the
// quarter hour under the pointer, 0 above the grid, 23:45 at most.
std::uint32_t hour_grid_minute_at(float y);

// A block of one column, placed: x relative to the column's left edge, y below midnight.
struct PlacedHourBlock {
  const Task* task = nullptr;
  Rect rect;
  // Fixed for a continuation from an earlier day.
  TaskDragKind drag = TaskDragKind::Start;
};

// The column's blocks with their overlapping clusters side by side: lanes of a cluster
// share the column width less 7, each lane 2 points narrower than its share.
std::vector<PlacedHourBlock> place_hour_blocks(const std::vector<Task>& tasks, Date day, float column_width);

// The tasks of the all-day strip of a day: starting that day without a time, then due that
// day without starting then, in list order.
std::vector<const Task*> collect_all_day_tasks(const std::vector<Task>& tasks, Date day);

// How many of a day's all-day tasks show as chips: all of up to three, else the first two
// above the "{} more" button.
std::size_t all_day_chips_shown(std::size_t tasks);

// The all-day strip's height for a longest list of `most` tasks (0 when none): up to three
// chip rows with 2 between and 6 more.
float all_day_strip_height(std::size_t most);

// The y of the current-time line below midnight.
float now_line_offset(const TimeOfDay& now);

// Whether the Filter button shows its dot: a project filter other than all projects, or
// completed tasks hidden.
bool calendar_filter_dot(const CalendarProjectFilter& filter, bool show_completed);

}  // namespace planner::workspace
