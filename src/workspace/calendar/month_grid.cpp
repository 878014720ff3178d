/*
 * Paints the month grid from a view computed beforehand. For a day cell, month_cell_view turns the
 * date, tasks, pointer and theme into rectangles, texts and colours; month_day_cell then paints
 * these, registers the chips, the overflow button and the cell as widgets, and applies their
 * clicks to the calendar or the editor. The popups of the overflow button and of the dot share one
 * scrolling day list. Order matters within a cell: the background goes first, and the chips claim
 * the pointer ahead of the cell.
 */
#include "workspace/calendar/month_grid.h"

#include <algorithm>
#include <string>

#include "model/language.h"
#include "workspace/calendar/month_cell_layout.h"
#include "workspace/calendar/task_chip.h"
#include "workspace/components/day_context_menu.h"
#include "workspace/components/new_task_editor.h"
#include "workspace/components/task_drag.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/drag_drop.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/bounded_scroll_area.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// The drag kind is worked out per task for the day listed, and it settles both the label and what
// a drag of the row carries.
void day_task_list(WorkspaceEdits& edits, Ui& ui, Date day, const std::vector<const Task*>& tasks) {
  const Palette palette = read_palette();
  for (const Task* task : tasks) {
    const TaskDragKind kind = day_drag_kind(*task, day);
    Response row = ui.allocate({ui.available_width(), kChipHeight}, Sense::Click);
    task_chip(edits, ui, row, *task, chip_label_text(*task, kind), ChipLook{palette.fill_subtle, std::nullopt}, kind);
    // Out of the way once a task is opened, or picked up to be dropped on the grid.
    if (row.clicked || (row.held && DragAndDrop::peek<TaskDrag>())) close_menu_and_popup(ui);
  }
}

}  // namespace

void day_task_list_scroll(WorkspaceEdits& edits, Ui& ui, Date day, const std::vector<const Task*>& tasks) {
  bounded_scroll_area(ui, "day-tasks", 280, [&](Ui& inner) { day_task_list(edits, inner, day, tasks); });
}

void month_weekday_header(Ui& ui, const CalendarGrid& grid, float cell_width) {
  const Palette palette = read_palette();
  const auto names = weekday_short_name();
  const FontChoice body = ui.style().font(TextStyle::Body);
  // The modulo lets the grid start on any weekday: with first_day.weekday() at 6, column 0 takes
  // names[6] and column 1 wraps round to names[0].
  for (std::uint32_t c = 0; c < grid.columns; ++c) {
    if (c > 0) same_line(ui, kCalendarGap);
    const Response box = ui.allocate({cell_width, 23}, Sense::Hover);
    // A plain label, in the text colour and size of the body, centred in its box.
    paint_centred_text(ui, box.rect.center(), names[(c + grid.first_day.weekday()) % 7], body.size, palette.text);
  }
}

void month_day_cell(WorkspaceEdits& edits, Ui& ui, const MonthCell& cell) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  Painter& painter = ui.painter();
  MonthCellInput input;
  input.anchor = app.calendar.day;
  input.today = app.today;
  // Left empty while the interface is disabled or a drag is under way, so that the cell is not
  // highlighted as hovered then.
  if (ui.enabled() && !DragAndDrop::active()) input.pointer = ui.pointer();
  input.screen_middle = ui.screen().center().y;
  input.button_padding = ui.style().spacing.button_padding.x;
  // Measured at 12 points, the size at which the chip and overflow texts are painted; another size
  // here would misjudge what fits.
  const MonthCellView view = month_cell_view(cell, input, palette, ui.metrics(proportional_font(12)));
  // Built from the date, not the position in the grid. The chips and the overflow button derive
  // their ids from it, so a task listed in two cells still has two distinct chips.
  const WidgetId cell_id = Ui::derived_id(ui.id(), "day-cell-" + cell.date.to_string());

  painter.filled_rect(view.rect, 4, view.fill);
  painter.rect(view.rect.shrink(0.5f), 4, Stroke{1, view.border});
  if (view.today) painter.disc(view.number, 10, palette.accent);
  paint_centred_text(ui, view.number, view.number_text, 13, view.number_colour);

  // Chips first, so that they take the pointer before the cell beneath them.
  if (view.chip_area && (!view.chips.empty() || view.overflow)) {
    ClipScope clip(painter, *view.chip_area);
    for (const CalendarChip& chip : view.chips) {
      Response r =
          ui.interact(chip.rect, Ui::derived_id(cell_id, "chip-" + std::to_string(chip.task->id)), Sense::Click);
      task_chip(edits, ui, r, *chip.task, chip.text, chip.look, chip.drag);
    }
    if (view.overflow) {
      const MonthOverflow& overflow = *view.overflow;
      Response more = ui.interact(overflow.rect, Ui::derived_id(cell_id, "more"), Sense::Click);
      painter.filled_rect(overflow.rect, 4, more.hovered ? palette.fill_hover : palette.fill_subtle);
      paint_centred_text(ui, overflow.rect.center(), overflow.text, 12, palette.text_secondary);
      hover_text_tooltip(ui, more, overflow.long_text);
      ui.report(more, AccessRole::Button, overflow.long_text);
      // Lists just the tasks left without a chip, while the dot's popup further down lists all the
      // tasks of the cell.
      anchored_popup(ui, more, false, false,
                     [&](Ui& body) { day_task_list_scroll(edits, body, cell.date, overflow.hidden); });
    }
  }

  Response r = ui.interact(view.rect, cell_id, Sense::Click);
  ui.report(r, AccessRole::Button, view.label, view.anchor);
  // The view above was computed with the old anchor, so the highlight moves the next time the grid
  // is drawn.
  if (r.clicked) edits.calendar().day = cell.date;
  if (r.double_clicked) edits.open_new_task_editor(false, cell.date);
  context_menu(ui, r, [&](Ui& menu) { calendar_day_menu_body(edits, menu, cell.date); });

  // The popup hangs from the response of the whole cell, so the tiny dot need not be hit.
  if (view.dot) {
    painter.disc(*view.dot, 2.5f, palette.accent);
    anchored_popup(ui, r, false, view.popup_above, [&](Ui& body) {
      body.set_min_width(std::max(view.rect.width(), kPopupMinWidth));
      day_task_list_scroll(edits, body, cell.date, cell.tasks);
    });
  }
  drop_task_on_day(edits, ui, r, cell.date);
}

}  // namespace planner::workspace
