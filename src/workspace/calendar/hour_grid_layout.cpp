/*
 * Turns tasks and dates into finished rectangles, colours and texts, so that drawing needs no
 * decisions about layout. For the hour grid it lays out the hour lines, then each day column,
 * moves the placed blocks from column to grid coordinates and styles those in view. The all-day
 * strip is built separately, one cell per day. The views keep pointers to the caller's tasks,
 * which must stay in place while a view is in use.
 */
#include "workspace/calendar/hour_grid_layout.h"

#include <algorithm>

#include "base/text_cut.h"
#include "model/language.h"
#include "workspace/calendar/calendar_layout.h"
#include "workspace/calendar/chip_look.h"
#include "workspace/calendar/time_labels.h"
#include "workspace/planning/clock_text.h"
#include "workspace/planning/hour_grid.h"
#include "workspace/theme/contrast.h"
#include "workspace/widgets/layers/tooltip.h"

namespace planner::workspace {

namespace {

// The second line starts 17 points down in 11-point text, so this height leaves about 3 points
// below it.
constexpr float kLowestWithSecondLine = 31;

HourBlockView block_view(const PlacedHourBlock& block, const Rect& rect, const Palette& palette,
                         const TextMetrics& second_text) {
  const Task& task = *block.task;
  HourBlockView view;
  view.task = &task;
  view.rect = rect;
  view.drag = block.drag;
  // A project's colour wins over the event colour. An event with a project therefore takes its
  // swatch but keeps the stronger event tint.
  Color colour = palette.text_faint;
  if (task.project)
    colour = task_chip_color(palette, task);
  else if (task.event)
    colour = palette.info;
  view.fill = mix_color(palette.surface, colour, task.event ? 0.37f : 0.2f);
  view.stripe = {rect.min, {rect.min.x + 3, rect.max.y}};
  // High priority recolours just the stripe; the fill still shows the project or event.
  view.stripe_colour = task.priority == Priority::High ? palette.danger : colour;
  view.title_at = {rect.min.x + 7, rect.min.y + 2};
  view.title_colour = task.completed ? palette.text_faint : palette.text;
  view.struck = task.completed;
  // 7 points on the left and 5 on the right. The floor of 1 keeps the room positive in a very
  // narrow block.
  view.text_room = std::max(rect.width() - 12, 1.0f);
  view.second_at = {rect.min.x + 7, rect.min.y + 17};
  const std::string range = task_time_range_label(task);
  const std::string duration = short_duration(task);
  if (rect.height() >= kLowestWithSecondLine) {
    const float range_width =
        layout_one_row(range, FontChoice{FontFamily::Proportional, 11}, 1e6f, TextBreak::Anywhere, second_text).size.x;
    // The range is measured unwrapped. If it is too wide and there is no estimate to replace it,
    // the range stays and is cut when drawn.
    view.second_line = range_width > view.text_room && !duration.empty() ? duration : range;
  }
  // The title alone is cut, so a huge one is not copied whole and the range and estimate still
  // follow it.
  view.hover_text = cut_copy(task.title, kTooltipCodePoints) + "\n" + range + " \u00b7 " +
                    (duration.empty() ? std::string(bilingual("Без оценки", "No estimate")) : duration);
  return view;
}

}  // namespace

// A missing, zero or negative estimate gives an empty string, which callers take as no estimate.
std::string short_duration(const Task& task) {
  return task.estimate_minutes && *task.estimate_minutes > 0 ? format_duration_minutes(*task.estimate_minutes)
                                                             : std::string();
}

std::string all_day_chip_text(const Task& task, TaskDragKind kind) {
  std::string text = chip_label_text(task, kind);
  if (const std::string duration = short_duration(task); !duration.empty()) text += " \u00b7 " + duration;
  return text;
}

AllDayCellView all_day_cell_view(Date day, const std::vector<const Task*>& tasks, Vec2 at, float column_width,
                                 float height, const Palette& palette) {
  AllDayCellView view;
  view.cell = Rect::from_min_size(at, {column_width, height});
  view.fill = {{view.cell.min.x + 1, view.cell.min.y}, {view.cell.max.x - 1, view.cell.max.y}};
  // Slots are counted from the top. With the cell at y 90, slots 0, 1 and 2 start at 93, 116 and
  // 139.
  const auto slot = [&](std::size_t k) {
    return Rect::from_min_size({at.x + 3, at.y + 3 + static_cast<float>(k) * (kChipHeight + kChipSpacing)},
                               {column_width - 6, kChipHeight});
  };
  const std::size_t shown = all_day_chips_shown(tasks.size());
  for (std::size_t k = 0; k < shown; ++k) {
    const Task& task = *tasks[k];
    CalendarChip chip;
    chip.task = &task;
    chip.rect = slot(k);
    // The kind depends on the day: a task shown for its deadline is dragged by its due date.
    chip.drag = day_drag_kind(task, day);
    chip.text = all_day_chip_text(task, chip.drag);
    chip.look = ChipLook{mix_color(palette.background, task_chip_color(palette, task), 0.2f), std::nullopt};
    view.chips.push_back(std::move(chip));
  }
  // The button takes the slot after the last chip. Four tasks give two chips and "2 more" in slot
  // 2.
  if (shown < tasks.size()) {
    view.more = slot(shown);
    view.more_text = more_tasks_long_text(tasks.size() - shown);
  }
  return view;
}

HourGridView hour_grid_view(const HourGridInput& input, const Palette& palette, const TextMetrics& second_text) {
  HourGridView view;
  const float w = input.column_width;
  const auto count = static_cast<float>(input.dates.size());
  view.grid = Rect::from_min_size(input.origin, {count * w + kHourLabelWidth, kHourGridHeight});
  const float top = view.grid.min.y;
  const float x0 = view.grid.min.x + kHourLabelWidth;

  // 25 lines for 24 hours: the last one closes the grid and has no label.
  for (std::uint32_t h = 0; h <= 24; ++h) {
    HourLine line;
    line.y = top + static_cast<float>(h) * kHourGridHourHeight;
    if (h < 24) line.label = two_digit_text(h) + ":00";
    line.label_right = x0 - 8;
    line.label_middle = line.y + 7;
    view.hours.push_back(std::move(line));
  }

  for (std::size_t i = 0; i < input.dates.size(); ++i) {
    HourColumnView column;
    column.date = input.dates[i];
    const float cx0 = x0 + static_cast<float>(i) * w;
    column.rect = {{cx0, top}, {cx0 + w, top + kHourGridHeight}};
    column.fill = palette.background;
    // The anchor is tested first, so an anchor on a weekend gets the accent tint. Weekdays count
    // from Monday as 0, so 5 and 6 are the weekend.
    if (column.date == input.anchor)
      column.fill = mix_color(palette.background, palette.accent, 0.055f);
    else if (column.date.weekday() >= 5)
      column.fill = palette.background_alt;
    column.edge_x = cx0 + 0.5f;
    for (const PlacedHourBlock& block : place_hour_blocks(*input.tasks, column.date, w)) {
      const Rect rect{{cx0 + block.rect.min.x, top + block.rect.min.y},
                      {cx0 + block.rect.max.x, top + block.rect.max.y}};
      // Blocks are dropped after the whole day has been placed, so scrolling does not change how
      // the remaining ones share the column. Touching the edge counts as in view.
      if (rect.max.y < input.visible.min.y || rect.min.y > input.visible.max.y) continue;
      column.blocks.push_back(block_view(block, rect, palette, second_text));
    }
    if (column.date == input.now.date) column.now_y = top + now_line_offset(input.now.time);
    view.columns.push_back(std::move(column));
  }
  return view;
}

}  // namespace planner::workspace
