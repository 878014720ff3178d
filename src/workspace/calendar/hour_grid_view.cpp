/*
 * Paints days as columns in three stacked parts: day cells on top, a strip for tasks without a
 * time, and an hour grid that scrolls beneath them. The parts share a gutter of kHourLabelWidth
 * and one column width, so a day keeps its x from top to bottom. Blocks and all-day cells arrive
 * already laid out from hour_grid_view and all_day_cell_view; the code here paints them, registers
 * them for input and turns that input into edits. Smaller widgets register before the larger area
 * beneath them, and that order decides which one gets the pointer.
 */
#include "workspace/calendar/hour_grid_view.h"

#include <algorithm>
#include <string>

#include "model/language.h"
#include "workspace/calendar/calendar_layout.h"
#include "workspace/calendar/hour_grid_layout.h"
#include "workspace/calendar/task_chip.h"
#include "workspace/components/day_context_menu.h"
#include "workspace/components/task_drag.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/clock_text.h"
#include "workspace/planning/day_labels.h"
#include "workspace/planning/hour_grid.h"
#include "workspace/planning/new_task_defaults.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/drag_drop.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/bounded_scroll_area.h"
#include "workspace/widgets/scroll/edge_autoscroll.h"
#include "workspace/widgets/scroll/grid_scroll_area.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// The all-day gutter's "No time", small enough for two Russian lines in a short strip.
constexpr float kAllDayLabelSize = 10;

// The anchor day and today are marked independently: the anchor sets the cell's fill and the
// weekday's colour, today only the colour of the date, so one cell can carry both marks.
void hour_grid_header(WorkspaceEdits& edits, Ui& ui, const WeekColumns& columns) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  Painter& painter = ui.painter();
  const Response time = ui.allocate({kHourLabelWidth, kHourHeaderHeight}, Sense::Hover);
  painter.filled_rect(time.rect, 4, palette.surface);
  paint_centred_text(ui, time.rect.center(), bilingual("Время", "Time"), 11, palette.text_secondary);
  const auto names = weekday_short_name();
  for (const Date day : columns.dates) {
    same_line(ui, 0);
    const Response cell = ui.allocate({columns.column_width, kHourHeaderHeight}, Sense::Click);
    const bool anchor = day == app.calendar.day;
    ui.report(cell, AccessRole::Button, std::to_string(day.day()) + " " + month_name_genitive(day.month()), anchor);
    // Only the painted fill is inset, by 1 point on either side. Neighbours show a 2-point gap,
    // while their click areas still touch and leave no dead strip between days.
    const Rect fill{{cell.rect.min.x + 1, cell.rect.min.y}, {cell.rect.max.x - 1, cell.rect.max.y}};
    painter.filled_rect(fill, 4, anchor ? palette.accent_soft : palette.surface);
    const Vec2 centre = cell.rect.center();
    paint_centred_text(ui, {centre.x, centre.y - 9}, names[day.weekday()], 12,
                       anchor ? palette.accent : palette.text_secondary);
    paint_centred_text(ui, {centre.x, centre.y + 9}, day_month_text(day), 16,
                       day == app.today ? palette.accent : palette.text);
    if (cell.clicked) edits.calendar().day = day;
    drop_task_on_day(edits, ui, cell, day);
  }
}

// Entry i of lists holds the tasks of date i and is indexed unchecked, so lists needs an entry for
// each date. The common height keeps the cells' lower edges level.
void draw_all_day_strip(WorkspaceEdits& edits, Ui& ui, const WeekColumns& columns,
                        const std::vector<std::vector<const Task*>>& lists, float height) {
  const Palette palette = read_palette();
  const Response label = ui.allocate({kHourLabelWidth, height}, Sense::Hover);
  const Vec2 centre = label.rect.center();
  if (is_english()) {
    paint_centred_text(ui, centre, "No time", kAllDayLabelSize, palette.text_secondary);
  } else {
    paint_centred_text(ui, {centre.x, centre.y - 6}, "Без", kAllDayLabelSize, palette.text_secondary);
    paint_centred_text(ui, {centre.x, centre.y + 6}, "времени", kAllDayLabelSize, palette.text_secondary);
  }
  for (std::size_t i = 0; i < columns.dates.size(); ++i) {
    const Date day = columns.dates[i];
    const std::vector<const Task*>& tasks = lists[i];
    same_line(ui, 0);
    const Vec2 at = ui.cursor();
    const AllDayCellView cell = all_day_cell_view(day, tasks, at, columns.column_width, height, palette);
    // Its columns' edges, as the header's cells keep them.
    ui.painter().filled_rect(cell.fill, 4, palette.surface);
    // Chips first; the cell's drop target is laid out over them afterwards.
    for (std::size_t k = 0; k < cell.chips.size(); ++k) {
      const CalendarChip& chip = cell.chips[k];
      // The id is built from the day and the slot, not the task, so a slot keeps its id when
      // another task moves into it.
      Response r = ui.interact(
          chip.rect, Ui::derived_id(ui.id(), "all-day-" + day.to_string() + "-" + std::to_string(k)), Sense::Click);
      task_chip(edits, ui, r, *chip.task, chip.text, chip.look, chip.drag);
    }
    if (cell.more) {
      Response more = ui.interact(*cell.more, Ui::derived_id(ui.id(), "all-day-more-" + day.to_string()), Sense::Click);
      ui.painter().filled_rect(*cell.more, 4, more.hovered ? palette.fill_hover : palette.fill_subtle);
      paint_centred_text(ui, cell.more->center(), cell.more_text, 12, palette.text_secondary);
      ui.report(more, AccessRole::Button, cell.more_text);
      // The day's whole list, the chips shown in the cell included.
      anchored_popup(ui, more, false, false, [&](Ui& body) {
        bounded_scroll_area(body, "all-day-overflow", 260, [&](Ui& list) {
          for (const Task* task : tasks)
            if (calendar_task_chip(edits, list, day, *task)) close_menu_and_popup(list);
        });
      });
    }
    // The chips were placed by rectangle, so the cell still has to claim its room, starting from
    // its saved corner. The target spans the chips too, so a task can be dropped on top of one; it
    // senses hover only and leaves clicks to them.
    set_cursor(ui, at);
    const Response target = ui.allocate(cell.cell.size(), Sense::Hover);
    drop_task_on_day(edits, ui, target, day);
  }
}

// Registering comes before painting because the fill depends on whether the pointer is on the
// block. A click opens the task's editor and leaves the calendar's day unchanged.
void hour_block(WorkspaceEdits& edits, Ui& ui, const HourBlockView& block, WidgetId id) {
  const Palette palette = read_palette();
  Painter& painter = ui.painter();
  const Task& task = *block.task;
  Response r = ui.interact(block.rect, id, Sense::Click);
  task_drag_source(ui, r, task, block.drag);
  ui.report(r, AccessRole::Button, task.title);
  painter.filled_rect(block.rect, 6, r.hovered ? palette.fill_subtle : block.fill);
  painter.filled_rect(block.stripe, 4, block.stripe_colour);
  {
    // A block can be too low for its text: one from 522 to 539 is 17 points tall. The clip ends
    // with these braces, so it does not cut the tooltip.
    ClipScope clip(painter, block.rect);
    paint_struck_text(ui, block.title_at, task.title, block.text_room, block.title_colour, block.struck);
    if (block.second_line)
      painter.text(block.second_at,
                   ui.layout(*block.second_line, proportional_font(11), block.text_room, TextBreak::Anywhere),
                   palette.text_secondary);
  }
  hover_text_tooltip(ui, r, block.hover_text);
  if (r.clicked) edits.open_task_editor(task);
}

void show_calendar_hour_grid(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const WeekColumns& columns) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  Painter& painter = ui.painter();
  // The grid takes its room only after its columns and blocks, which must come first to
  // take the pointer.
  const Vec2 origin = ui.cursor();
  HourGridInput input;
  input.origin = origin;
  input.dates = columns.dates;
  input.column_width = columns.column_width;
  input.tasks = columns.tasks;
  input.anchor = app.calendar.day;
  input.now = columns.now;
  input.visible = painter.clip();
  const HourGridView view = hour_grid_view(input, palette, ui.metrics(proportional_font(11)));
  const WidgetId grid_id = ui.id();

  // The fills of all the columns go down before any hour line, since a fill painted later would
  // cover the lines. This is why the columns are walked twice.
  for (const HourColumnView& column : view.columns) {
    painter.filled_rect(column.rect, 0, column.fill);
    painter.line({column.edge_x, column.rect.min.y}, {column.edge_x, column.rect.max.y}, Stroke{1, palette.border});
  }
  const float x0 = view.grid.min.x + kHourLabelWidth;
  for (const HourLine& hour : view.hours) {
    // The half point centres a 1-point line on a row of pixels: at y 58 and a scale of 1 it covers
    // 58 to 59 instead of blurring over two rows.
    painter.line({x0, hour.y + 0.5f}, {view.grid.max.x, hour.y + 0.5f}, Stroke{1, palette.border});
    if (hour.label.empty()) continue;
    // The label is measured first because it is aligned by its right edge: with label_right 44 and
    // a run 30 wide, it starts at 14. The huge width keeps it on one row.
    const TextRun run = ui.layout(hour.label, proportional_font(11), 1e6f, TextBreak::Anywhere);
    painter.text({hour.label_right - run.size.x, hour.label_middle - run.size.y / 2}, run, palette.text_secondary);
  }

  for (const HourColumnView& column : view.columns) {
    const Date day = column.date;
    // Blocks first, so that a click on a block acts on the block and not on the column.
    for (const HourBlockView& block : column.blocks)
      hour_block(edits, ui, block,
                 Ui::derived_id(grid_id, "hour-task-" + day.to_string() + "-" + std::to_string(block.task->id)));
    const Response r =
        ui.interact(column.rect, Ui::derived_id(grid_id, "hour-column-" + day.to_string()), Sense::Click);
    if (r.clicked) edits.calendar().day = day;
    context_menu(ui, r, [&](Ui& menu) { calendar_day_menu_body(edits, menu, day); });
    if (r.double_clicked) {
      Task task = new_task_for_view(app.view, app.today, app.calendar.day, false, day);
      // The grid's top moves with the scrolling, so subtracting it gives the distance below
      // midnight. At 58 points an hour, 14:20 lies about 831 points down; it comes back as 855
      // minutes, or 14:15, which is 51300 seconds.
      task.time = TimeOfDay::from_seconds(hour_grid_minute_at(ui.pointer().y - view.grid.min.y) * 60);
      edits.open_new_task_draft(std::move(task), confirmed_marker(app));
    }
    // Painted after the day's blocks, so the line stays visible across them. The disc is centred
    // on the column's left edge and reaches 3 points to either side.
    if (column.now_y) {
      painter.line({column.rect.min.x, *column.now_y}, {column.rect.max.x, *column.now_y},
                   Stroke{1.5f, palette.danger});
      painter.disc({column.rect.min.x, *column.now_y}, 3, palette.danger);
    }
    drop_task_on_day(edits, ui, r, day);
  }
  // The columns and blocks were placed by rectangle, so the grid claims its full size here, which
  // gives the scroll area its content height.
  set_cursor(ui, origin);
  (void)ui.allocate(view.grid.size(), Sense::Hover);
  // Only a task drag scrolls at the edges, so that hours out of sight can be reached without
  // letting go.
  if (DragAndDrop::peek<TaskDrag>()) drag_edge_autoscroll(ui, context);
}

}  // namespace

void show_calendar_week_columns(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const WeekColumns& columns) {
  const float grid_width = columns.column_width * static_cast<float>(columns.dates.size()) + kHourLabelWidth;
  ui.set_min_width(grid_width + kHourGridMargin);
  const Vec2 origin = ui.cursor();
  hour_grid_header(edits, ui, columns);

  // The lists are gathered before the strip is drawn, because the fullest day sets the height for
  // all of them: lists of 0, 5 and 2 tasks give a most of 5. columns.tasks is dereferenced
  // unchecked and must not be null.
  std::vector<std::vector<const Task*>> lists;
  std::size_t most = 0;
  for (const Date day : columns.dates) {
    lists.push_back(collect_all_day_tasks(*columns.tasks, day));
    most = std::max(most, lists.back().size());
  }
  const float strip = all_day_strip_height(most);
  // At height 0 the strip is left out, and the hour grid starts right under the header because
  // strip is part of its offset.
  if (strip > 0) {
    set_cursor(ui, {origin.x, origin.y + kHourHeaderHeight});
    draw_all_day_strip(edits, ui, columns, lists, strip);
  }
  set_cursor(ui, {origin.x, origin.y + kHourHeaderHeight + strip});
  // The column count goes into both keys, so seven days use calendar-hours-7 and a single day
  // calendar-hours-1, each with its own scroll position and first-show jump.
  const std::string count = std::to_string(columns.dates.size());
  GridScrollArea area;
  area.name = "calendar-hours-" + count;
  area.size = {grid_width + kHourGridMargin, 0};
  area.thin_bar = true;
  area.first_offset = columns.first_offset;
  area.first_show_key = "calendar-hour-scroll-" + count;
  grid_scroll_area(ui, area, [&](Ui& inner) { show_calendar_hour_grid(edits, context, inner, columns); });
}

}  // namespace planner::workspace
