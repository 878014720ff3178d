/*
 * Computes where the calendar puts its tasks and how many fit: the month's cells and chips, the
 * hour grid's blocks and scale, and the all-day strip. It draws nothing and keeps no state; the
 * results go back to the caller. Month cells and the all-day list point into the caller's task
 * vector, so that vector must stay alive and unchanged while they are used.
 */
#include "workspace/calendar/calendar_layout.h"

#include <algorithm>
#include <cmath>

#include "base/text_cut.h"
#include "model/language.h"
#include "workspace/planning/clock_text.h"
#include "workspace/planning/hour_grid.h"
#include "workspace/widgets/text/text_layout.h"

namespace planner::workspace {

// The start wins when both dates fall on the day. Any other day is taken as the deadline without a
// check, so it must be a day on which the task is shown.
TaskDragKind day_drag_kind(const Task& task, Date day) {
  return task.start && *task.start == day ? TaskDragKind::Start : TaskDragKind::Due;
}

std::string chip_label_text(const Task& task, TaskDragKind kind) {
  // A chip is one row, which never shows more than its row limit: a chip of a long title
  // costs what it shows.
  const std::string title = cut_copy(task.title, kRowCodePointLimit);
  // The deadline's mark comes first, so a timed task shows no time on its deadline chip.
  if (kind == TaskDragKind::Due) return std::string(bilingual("Срок · ", "Due · ")) + title;
  if (task.time) return hours_minutes_text(*task.time) + "  " + title;
  return title;
}

MonthGridLayout month_grid_layout(Date anchor, const std::vector<Task>& tasks, Vec2 origin, float width,
                                  float rows_height) {
  MonthGridLayout layout;
  layout.grid = month_grid_first_day(CalendarMode::Month, anchor);
  const auto columns = static_cast<float>(layout.grid.columns);
  const auto rows = static_cast<float>(layout.grid.rows);
  layout.cell_width = (width - kCalendarGap * (columns - 1)) / columns;
  // Heights are rounded down to whole points and held at zero when the gaps alone exceed the room;
  // widths keep their fraction and fill the row.
  layout.cell_height = std::max(0.0f, std::floor((rows_height - kCalendarGap * (rows - 1)) / rows));
  for (std::uint32_t r = 0; r < layout.grid.rows; ++r) {
    for (std::uint32_t c = 0; c < layout.grid.columns; ++c) {
      const std::optional<Date> date = layout.grid.first_day.plus_days(r * layout.grid.columns + c);
      // A day beyond the range that Date can hold gets no cell.
      if (!date) continue;
      MonthCell cell;
      cell.date = *date;
      cell.outside_month = date->month() != anchor.month() || date->year() != anchor.year();
      const Vec2 at{origin.x + static_cast<float>(c) * (layout.cell_width + kCalendarGap),
                    origin.y + static_cast<float>(r) * (layout.cell_height + kCalendarGap)};
      cell.rect = Rect::from_min_size(at, {layout.cell_width, layout.cell_height});
      layout.cells.push_back(std::move(cell));
    }
  }
  // One pass over the tasks, each put in the cells of its start and its deadline: the cells
  // are consecutive days, so a date finds its cell by its distance from the first.
  if (layout.cells.empty()) return layout;
  const std::int64_t first = layout.cells.front().date.days_since_epoch();
  const auto cell_of = [&](const std::optional<Date>& date) -> MonthCell* {
    if (!date) return nullptr;
    // If the grid starts on 30 November, 16 December is 16 days on and lands in cell 16. Dates
    // outside the grid give null.
    const std::int64_t offset = date->days_since_epoch() - first;
    if (offset < 0 || offset >= static_cast<std::int64_t>(layout.cells.size())) return nullptr;
    return &layout.cells[static_cast<std::size_t>(offset)];
  };
  for (const Task& task : tasks) {
    if (MonthCell* cell = cell_of(task.start)) cell->tasks.push_back(&task);
    // A task that starts and is due on the same day is listed once in its cell.
    if (task.due == task.start) continue;
    if (MonthCell* cell = cell_of(task.due)) cell->tasks.push_back(&task);
  }
  return layout;
}

MonthCellChips month_cell_chips(const Rect& cell, std::size_t task_count) {
  MonthCellChips chips;
  chips.tall = cell.height() >= kTallCellHeight;
  if (!chips.tall) return chips;
  chips.chip_area = {{cell.min.x + 4, cell.min.y + 26}, {cell.max.x - 4, cell.max.y - 4}};
  // A row takes 23 points including its gap, and the 2 added stand for the gap the last row does
  // not need. An area 96 points high holds floor(98 / 23) = 4.
  chips.slots = static_cast<std::uint32_t>(std::max(0.0f, std::floor((chips.chip_area.height() + 2) / 23)));
  // When not all fit, one slot is given up for the count of the rest: with 4 slots, 4 tasks all
  // show, while 5 tasks show 3 and hide 2.
  chips.shown = task_count > chips.slots ? (chips.slots > 0 ? chips.slots - 1 : 0) : task_count;
  chips.hidden = task_count - chips.shown;
  return chips;
}

Vec2 month_day_number_position(const Rect& cell) {
  // Small cells pull the number to their middle: in a cell 20 points wide it sits 10 from the
  // right edge, not 14.
  return {cell.max.x - std::min(cell.width() / 2, 14.0f), cell.min.y + std::min(cell.height() / 2, 13.0f)};
}

std::string more_tasks_long_text(std::size_t hidden) {
  const std::string n = std::to_string(hidden);
  return is_english() ? n + " more" : "Ещё " + n;
}

std::string more_tasks_short_text(std::size_t hidden) { return "+" + std::to_string(hidden); }

float hour_column_width(CalendarMode mode, float available_width, std::uint32_t columns) {
  const float minimum = mode == CalendarMode::Day ? 105.0f : 116.0f;
  // The minimum wins in a narrow window, so the columns together may be wider than the room given.
  return std::max(minimum, (available_width - kHourLabelWidth - kHourGridMargin) / static_cast<float>(columns));
}

// Scrolls to one hour before work starts: 9:00 gives the top of 8:00, and a start before 1:00
// gives zero. Working hours that are empty or reversed also fall back to 8:00.
float hour_grid_first_offset(const Plan& plan) {
  if (!(plan.work_start < plan.work_end)) return 8 * kHourGridHourHeight;
  const float hours = static_cast<float>(plan.work_start.seconds_since_midnight()) / 3600;
  return std::max(0.0f, hours * kHourGridHourHeight - kHourGridHourHeight);
}

std::uint32_t hour_grid_minute_at(float y) {
  const float slot = std::floor(y / kHourGridHourHeight * 4);
  // Written as a negation so that a NaN also ends up at zero.
  if (!(slot > 0)) return 0;
  // Rounds down to a quarter of an hour and stops at 23:45. At 9.6 hours down, the slot is 38,
  // which is minute 570, or 9:30.
  return slot >= 95 ? 1425 : 15 * static_cast<std::uint32_t>(slot);
}

// Blocks that overlap, directly or through others, form a cluster and share one lane width. The
// walk relies on the blocks coming in order of their tops. For a column 147 wide with two lanes,
// each lane is 70, so blocks start at 4 and 74 and are 68 wide.
std::vector<PlacedHourBlock> place_hour_blocks(const std::vector<Task>& tasks, Date day, float column_width) {
  std::vector<HourGridBlock> blocks = collect_hour_grid_blocks(tasks, day);
  assign_overlap_lanes(blocks);
  std::vector<PlacedHourBlock> placed;
  placed.reserve(blocks.size());
  std::size_t begin = 0;
  while (begin < blocks.size()) {
    // A cluster runs while each next block starts above the lowest bottom before it.
    std::size_t end = begin + 1;
    float bottom = blocks[begin].bottom;
    std::uint32_t lanes = blocks[begin].lane + 1;
    // A block that starts exactly at the lowest bottom opens a new cluster and can use the full
    // width again.
    while (end < blocks.size() && blocks[end].top < bottom) {
      bottom = std::max(bottom, blocks[end].bottom);
      lanes = std::max(lanes, blocks[end].lane + 1);
      ++end;
    }
    const float lane_width = (column_width - 7) / static_cast<float>(lanes);
    for (std::size_t i = begin; i < end; ++i) {
      const HourGridBlock& block = blocks[i];
      const float left = 4 + static_cast<float>(block.lane) * lane_width;
      PlacedHourBlock out;
      out.task = block.task;
      out.rect = {{left, block.top}, {left + std::max(lane_width - 2, 1.0f), block.bottom}};
      // A block whose task began on another day cannot be dragged by its start here.
      out.drag = block.task->start == day ? TaskDragKind::Start : TaskDragKind::Fixed;
      placed.push_back(out);
    }
    begin = end;
  }
  return placed;
}

// Two passes put the tasks that start on the day before those due on it. Starts with a time are
// left out, while a deadline is listed even if the task has one.
std::vector<const Task*> collect_all_day_tasks(const std::vector<Task>& tasks, Date day) {
  std::vector<const Task*> found;
  for (const Task& task : tasks)
    if (task.start == day && !task.time) found.push_back(&task);
  for (const Task& task : tasks)
    if (task.due == day && task.start != day) found.push_back(&task);
  return found;
}

// Three tasks take three rows; with four, two show and the third row is left for the count.
std::size_t all_day_chips_shown(std::size_t tasks) { return tasks <= 3 ? tasks : 2; }

float all_day_strip_height(std::size_t most) {
  // Returns before the gap formula, which would count minus one gap for no rows.
  if (most == 0) return 0;
  const auto rows = static_cast<float>(std::min<std::size_t>(most, 3));
  return rows * kChipHeight + (rows - 1) * kChipSpacing + 6;
}

// The scale matches hour_grid_minute_at and hour_grid_first_offset: 13:30 lies 13.5 hour heights
// down.
float now_line_offset(const TimeOfDay& now) {
  return static_cast<float>(now.seconds_since_midnight()) / 3600 * kHourGridHourHeight;
}

// True whenever the filter may be hiding tasks, be it by project or by completion.
bool calendar_filter_dot(const CalendarProjectFilter& filter, bool show_completed) {
  return filter.kind != CalendarProjectFilter::Kind::AllProjects || !show_completed;
}

}  // namespace planner::workspace
