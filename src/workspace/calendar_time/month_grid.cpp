/*
 * Draws the month grid and its day lists, working out each cell's look while it paints.
 * month_cell_chips divides the tasks into shown and hidden ones; a tall cell gets chips and
 * perhaps an overflow button, a short one a dot with a popup. The hover is computed from geometry
 * first, because the fill is painted, and mixed into the chips, before any widget of the cell is
 * registered. Chips register ahead of the cell, whose response then serves selection, the context
 * menu, the dot's popup and drops.
 */
#include "workspace/calendar_time/month_grid.h"

#include <algorithm>
#include <string>

#include "model/language.h"
#include "workspace/calendar_time/task_chip.h"
#include "workspace/day_drag/task_drag.h"
#include "workspace/day_groups/day_context_menu.h"
#include "workspace/frame/new_task_editor.h"
#include "workspace/planning/day_labels.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/anchored_popup.h"
#include "workspace/widgets/bounded_scroll_area.h"
#include "workspace/widgets/drag_drop.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/tooltip.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// weekday() counts from Monday as 0, so 5 and 6 are Saturday and Sunday.
bool is_weekend(Date day) { return day.weekday() >= 5; }

void day_task_list(WorkspaceApp& app, Ui& ui, Date day, const std::vector<const Task*>& tasks) {
  const Palette palette = read_palette();
  for (const Task* task : tasks) {
    // Depends on the day listed as well as the task; the label and the drag source both take it,
    // so they agree on which date of the task is meant.
    const TaskDragKind kind = day_drag_kind(*task, day);
    Response row = ui.allocate({ui.available_width(), kChipHeight}, Sense::Click);
    task_chip(app, ui, row, *task, chip_label_text(*task, kind), ChipLook{palette.fill_subtle, std::nullopt}, kind);
    // Out of the way once a task is opened, or picked up to be dropped on the grid.
    if (row.clicked || (row.held && DragAndDrop::peek<TaskDrag>())) close_menu_and_popup(ui);
  }
}

}  // namespace

void day_task_list_scroll(WorkspaceApp& app, Ui& ui, Date day, const std::vector<const Task*>& tasks) {
  bounded_scroll_area(ui, "day-tasks", 280, [&](Ui& inner) { day_task_list(app, inner, day, tasks); });
}

void month_weekday_header(Ui& ui, const CalendarGrid& grid, float cell_width) {
  const Palette palette = read_palette();
  const auto names = weekday_short_name();
  // Column c shows the weekday c days after the grid's first day, wrapping after names[6]: a first
  // weekday of 5 gives names 5, 6, 0, 1 and so on.
  for (std::uint32_t c = 0; c < grid.columns; ++c) {
    if (c > 0) same_line(ui, kCalendarGap);
    const Response box = ui.allocate({cell_width, 23}, Sense::Hover);
    paint_centred_text(ui, box.rect.center(), names[(c + grid.first_day.weekday()) % 7], 12.5f, palette.text_secondary);
  }
}

void month_day_cell(WorkspaceApp& app, Ui& ui, const MonthCell& cell) {
  const Palette palette = read_palette();
  Painter& painter = ui.painter();
  const Rect& rect = cell.rect;
  // The date makes the id stable wherever the cell lies in the grid, and the ids of the chips and
  // the button are derived from it.
  const WidgetId cell_id = Ui::derived_id(ui.id(), "day-cell-" + cell.date.to_string());
  const MonthCellChips chips = month_cell_chips(rect, cell.tasks.size());
  // Slots are stacked with a gap of 2 points: at a chip height of 21, slot 2 begins 46 points
  // below the top of the chip area. The overflow button uses the same slots as the chips.
  const auto chip_rect = [&](std::size_t i) {
    return Rect::from_min_size(
        {chips.chip_area.min.x, chips.chip_area.min.y + static_cast<float>(i) * (kChipHeight + 2)},
        {chips.chip_area.width(), kChipHeight});
  };
  // The overflow button takes one more slot, right after the last chip: 2 shown and 3 hidden tasks
  // make 3 slots.
  const std::size_t buttons = chips.shown + (chips.hidden > 0 ? 1 : 0);

  // The cell's hover, as the toolkit will give it: the pointer on the cell but not on a chip.
  const Vec2 pointer = ui.pointer();
  bool on_chip = false;
  // Tests the same rectangles that are registered below, the overflow button's included. If the
  // two differed, the cell would light up under a chip or stay dark beside one.
  for (std::size_t i = 0; chips.tall && i < buttons; ++i) on_chip = on_chip || chip_rect(i).contains(pointer);
  const bool hovered = ui.enabled() && rect.contains(pointer) && !on_chip && !DragAndDrop::active();

  const bool anchor = cell.date == app.calendar.day;
  Color fill = palette.background;
  // The first match wins: the anchor keeps its fill under the pointer, and a Saturday outside the
  // month takes the outside fill, not the weekend one.
  if (anchor)
    fill = palette.accent_soft;
  else if (hovered)
    fill = palette.fill_subtle;
  else if (cell.outside_month)
    fill = palette.input_background;
  else if (is_weekend(cell.date))
    fill = palette.background_alt;
  painter.filled_rect(rect, 4, fill);
  painter.rect(rect.shrink(0.5f), 4, Stroke{1, anchor ? palette.accent : palette.border});

  const Vec2 number = month_day_number_position(rect);
  const std::string day_text = std::to_string(cell.date.day());
  // Checked before outside_month, so today's number keeps its disc even in a neighbouring month's
  // cell.
  if (cell.date == app.today) {
    painter.disc(number, 10, palette.accent);
    paint_centred_text(ui, number, day_text, 13, palette.on_accent);
  } else {
    paint_centred_text(ui, number, day_text, 13, cell.outside_month ? palette.text_faint : palette.text);
  }

  // Chips first, so that they take the pointer before the cell beneath them.
  if (chips.tall && buttons > 0) {
    // Keeps what is painted in this block within the chip area; the clip ends with the scope.
    ClipScope clip(painter, chips.chip_area);
    for (std::size_t i = 0; i < chips.shown; ++i) {
      const Task& task = *cell.tasks[i];
      const TaskDragKind kind = day_drag_kind(task, cell.date);
      const Color colour = task_chip_color(palette, task);
      // Mixed from the cell's current fill, so the chips change tint along with the anchor and the
      // hover. High priority replaces the stripe alone; the chip's fill keeps the task's colour.
      const ChipLook look{mix_color(fill, colour, 0.18f), task.priority == Priority::High ? palette.danger : colour};
      Response chip =
          ui.interact(chip_rect(i), Ui::derived_id(cell_id, "chip-" + std::to_string(task.id)), Sense::Click);
      task_chip(app, ui, chip, task, chip_label_text(task, kind), look, kind);
    }
    if (chips.hidden > 0) {
      const Rect more_rect = chip_rect(chips.shown);
      Response more = ui.interact(more_rect, Ui::derived_id(cell_id, "more"), Sense::Click);
      const std::string long_text = more_tasks_long_text(chips.hidden);
      const float padding = ui.style().spacing.button_padding.x;
      // Measured on one row at the size it is painted in. With a padding of 5, a text 42 wide
      // needs 52 points: it fits a button of 112, while one of 32 gets the short text. The tooltip
      // and the accessible name keep the long text either way.
      const float long_width = ui.layout(long_text, proportional_font(12), 1e6f, TextBreak::Anywhere).size.x;
      const std::string text =
          long_width + 2 * padding > more_rect.width() ? more_tasks_short_text(chips.hidden) : long_text;
      painter.filled_rect(more_rect, 4, more.hovered ? palette.fill_hover : palette.fill_subtle);
      paint_centred_text(ui, more_rect.center(), text, 12, palette.text_secondary);
      hover_text_tooltip(ui, more, long_text);
      ui.report(more, AccessRole::Button, long_text);
      // Starts where the chips stopped, so no task appears both as a chip and in this list. Only
      // pointers are copied; the tasks stay where they are.
      const std::vector<const Task*> rest(cell.tasks.begin() + static_cast<std::ptrdiff_t>(chips.shown),
                                          cell.tasks.end());
      anchored_popup(ui, more, false, false, [&](Ui& body) { day_task_list_scroll(app, body, cell.date, rest); });
    }
  }

  Response r = ui.interact(rect, cell_id, Sense::Click);
  ui.report(r, AccessRole::Button, day_text + " " + month_name_genitive(cell.date.month()), anchor);
  // The fill and border are already painted with the former anchor, so the new one shows at the
  // next drawing.
  if (r.clicked) app.calendar.day = cell.date;
  if (r.double_clicked) open_new_task_editor(app, false, cell.date);
  context_menu(ui, r, [&](Ui& menu) { calendar_day_menu_body(app, menu, cell.date); });

  // A short cell without tasks gets neither dot nor popup.
  if (!chips.tall && !cell.tasks.empty()) {
    painter.disc({rect.min.x + 7, number.y}, 2.5f, palette.accent);
    // Opens toward the roomier half: on a screen 768 high, a cell centred at 500 lies below 384
    // and its popup goes upward.
    const bool above = rect.center().y > ui.screen().center().y;
    anchored_popup(ui, r, false, above, [&](Ui& body) {
      body.set_min_width(std::max(rect.width(), kPopupMinWidth));
      day_task_list_scroll(app, body, cell.date, cell.tasks);
    });
  }
  // Uses the response of the whole cell, so a task can be dropped anywhere on the day, whether the
  // cell is tall or short.
  drop_task_on_day(app, ui, r, cell.date);
}

}  // namespace planner::workspace
