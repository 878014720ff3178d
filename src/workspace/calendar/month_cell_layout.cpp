/*
 * Computes a day cell of the month grid as rectangles, texts and colours, ready to be drawn.
 * month_cell_chips decides from the rectangle and the number of tasks whether the cell is tall,
 * with chips and possibly an overflow button, or short, with a dot if it has tasks. Each stage
 * feeds the next: chip rectangles settle the hover, the hover affects the fill, and the fill goes
 * into the chip tint. The view points at the tasks instead of copying them, so they must outlive
 * it.
 */
#include "workspace/calendar/month_cell_layout.h"

#include "workspace/planning/day_labels.h"
#include "workspace/theme/contrast.h"

namespace planner::workspace {

namespace {

// Relies on weekdays counted from 0 on Monday, which makes Saturday 5 and Sunday 6.
bool is_weekend(Date day) { return day.weekday() >= 5; }

Rect chip_slot(const Rect& area, std::size_t i) {
  return Rect::from_min_size({area.min.x, area.min.y + static_cast<float>(i) * (kChipHeight + kChipSpacing)},
                             {area.width(), kChipHeight});
}

}  // namespace

MonthCellView month_cell_view(const MonthCell& cell, const MonthCellInput& input, const Palette& palette,
                              const TextMetrics& chip_text) {
  MonthCellView view;
  const Rect& rect = cell.rect;
  view.rect = rect;
  const MonthCellChips chips = month_cell_chips(rect, cell.tasks.size());
  if (chips.tall) {
    view.chip_area = chips.chip_area;
    for (std::size_t i = 0; i < chips.shown; ++i) {
      const Task& task = *cell.tasks[i];
      CalendarChip chip;
      chip.task = &task;
      chip.rect = chip_slot(chips.chip_area, i);
      chip.drag = day_drag_kind(task, cell.date);
      chip.text = chip_label_text(task, chip.drag);
      view.chips.push_back(std::move(chip));
    }
    if (chips.hidden > 0) {
      MonthOverflow overflow;
      // The button takes the slot after the last chip: with chips in slots 0 and 1 it sits in slot
      // 2.
      overflow.rect = chip_slot(chips.chip_area, chips.shown);
      overflow.long_text = more_tasks_long_text(chips.hidden);
      const float long_width = layout_one_row(overflow.long_text, FontChoice{FontFamily::Proportional, 12}, 1e6f,
                                              TextBreak::Anywhere, chip_text)
                                   .size.x;
      // A text 90 wide with a padding of 6 needs 102, so a button 100 wide shows the short form;
      // an exact fit keeps the long one.
      overflow.text = long_width + 2 * input.button_padding > overflow.rect.width()
                          ? more_tasks_short_text(chips.hidden)
                          : overflow.long_text;
      overflow.hidden.assign(cell.tasks.begin() + static_cast<std::ptrdiff_t>(chips.shown), cell.tasks.end());
      view.overflow = std::move(overflow);
    }
  }

  // The chips and the button take the pointer before the cell beneath them.
  bool on_chip = false;
  if (input.pointer) {
    for (const CalendarChip& chip : view.chips) on_chip = on_chip || chip.rect.contains(*input.pointer);
    if (view.overflow) on_chip = on_chip || view.overflow->rect.contains(*input.pointer);
  }
  view.hovered = input.pointer && rect.contains(*input.pointer) && !on_chip;

  view.anchor = cell.date == input.anchor;
  view.fill = palette.background;
  // The first match wins: the anchor keeps its fill under the pointer, and a Saturday outside the
  // month gets the outside fill, not the weekend one.
  if (view.anchor)
    view.fill = palette.accent_soft;
  else if (view.hovered)
    view.fill = palette.fill_subtle;
  else if (cell.outside_month)
    view.fill = palette.input_background;
  else if (is_weekend(cell.date))
    view.fill = palette.background_alt;
  view.border = view.anchor ? palette.accent : palette.border;

  view.number = month_day_number_position(rect);
  view.number_text = std::to_string(cell.date.day());
  view.today = cell.date == input.today;
  if (view.today)
    view.number_colour = palette.on_accent;
  else
    view.number_colour = cell.outside_month ? palette.text_faint : palette.text;
  view.label = view.number_text + " " + month_name_genitive(cell.date.month());

  // The chips are tinted toward the cell's own fill, so a hovered cell tints them too.
  for (CalendarChip& chip : view.chips) {
    const Color colour = task_chip_color(palette, *chip.task);
    // High priority changes only the second colour; the tint still comes from the task's own
    // colour.
    chip.look =
        ChipLook{mix_color(view.fill, colour, 0.18f), chip.task->priority == Priority::High ? palette.danger : colour};
  }

  if (!chips.tall && !cell.tasks.empty()) {
    view.dot = Vec2{rect.min.x + 7, view.number.y};
    // The comparison is strict, so a cell centred exactly on the middle opens its popup below.
    view.popup_above = rect.center().y > input.screen_middle;
  }
  return view;
}

}  // namespace planner::workspace
