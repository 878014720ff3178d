/*
 * Draws the calendar: a toolbar, then below it either the month grid or the scrolling hour
 * columns, and last the preview of a dragged task. State is read through the app and changed
 * through the edits object, and the toolbar runs before the grid so that a new mode, day or filter
 * choice can shape what follows. The visible tasks come from a cache and are shared by the cells
 * or columns of one frame. Sizes and positions come from the layout functions; the code here feeds
 * them the room that is left and passes on their results.
 */
#include "workspace/calendar/calendar_view.h"

#include <algorithm>
#include <memory>

#include "model/language.h"
#include "platform/local_time.h"
#include "workspace/calendar/calendar_layout.h"
#include "workspace/calendar/hour_grid_view.h"
#include "workspace/calendar/month_grid.h"
#include "workspace/components/new_task_editor.h"
#include "workspace/components/task_drag.h"
#include "workspace/components/task_drag_preview.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/view_tasks.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/check_box.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/measured_row.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/grid_scroll_area.h"
#include "workspace/widgets/segmented_choice.h"
#include "workspace/widgets/selectable.h"
#include "workspace/widgets/separator.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// The target is worked out once from the current mode and day, so a click and a drop lead to the
// same date.
void period_step_button(WorkspaceEdits& edits, Ui& ui, bool forward) {
  const WorkspaceApp& app = edits.app();
  const Date target = calendar_step(app.calendar.mode, app.calendar.day, forward);
  const Response r = icon_button(
      ui, forward ? Icon::ChevronRight : Icon::ChevronLeft,
      forward ? bilingual("Следующий период", "Next period") : bilingual("Предыдущий период", "Previous period"));
  if (r.clicked) edits.calendar().day = target;
  // Only in Day mode does the arrow stand for one exact date, so only then does it take a dropped
  // task; the mode test comes first and keeps the drop from being tried in Week and Month. After a
  // drop the calendar follows the task to its new day.
  if (edits.calendar().mode == CalendarMode::Day && drop_task_on_day(edits, ui, r, target))
    edits.calendar().day = target;
}

// Clicking the choice already in force leaves the filter untouched.
void filter_choice(Ui& ui, CalendarFilter& filter, std::string_view text, CalendarProjectFilter choice) {
  const bool selected = filter.project == choice;
  if (menu_entry(ui, text, selected).clicked && !selected) filter.project = choice;
}

}  // namespace

// Writes straight into the filter it is given, without a confirming step. Project choices are
// built from the project's id; the name serves only as the entry's text.
void calendar_filter_menu_body(CalendarFilter& filter, const Plan& plan, Ui& ui) {
  ui.set_min_width(kPopupMinWidth);
  (void)check_box(ui, filter.show_completed, bilingual("Показывать завершённые", "Show completed"));
  add_space(ui, 6);
  themed_separator(ui);
  add_space(ui, 6);
  filter_choice(ui, filter, bilingual("Все проекты", "All projects"), CalendarProjectFilter::all_projects());
  filter_choice(ui, filter, bilingual("Без проекта", "No project"), CalendarProjectFilter::no_project());
  for (const Project& project : plan.projects)
    filter_choice(ui, filter, project.name, CalendarProjectFilter::of_project(project.id));
}

void show_calendar_toolbar(WorkspaceEdits& edits, Ui& ui) {
  const WorkspaceApp& app = edits.app();
  MeasuredWrappingRow row(ui, "calendar-toolbar");
  row.item([&](Ui& item) {
    // The control works on a local copy of the mode as a byte, which is written back only when it
    // reports a change.
    auto mode = static_cast<std::uint8_t>(app.calendar.mode);
    if (segmented_choice_calendar_mode(item, mode)) edits.calendar().mode = static_cast<CalendarMode>(mode);
  });
  row.item([&](Ui& item) { period_step_button(edits, item, false); });
  row.item([&](Ui& item) {
    const Response today = add_button(item, plain_button(bilingual("Сегодня", "Today")));
    if (today.clicked) edits.calendar().day = app.today;
    // Today is one exact date whatever the mode, so unlike the arrows this button takes a drop in
    // Month and Week too.
    if (drop_task_on_day(edits, item, today, app.today)) edits.calendar().day = app.today;
  });
  row.item([&](Ui& item) { period_step_button(edits, item, true); });
  row.item([&](Ui& item) {
    // 8 more points before the filter than between the other items.
    (void)item.allocate({8, 1}, Sense::Hover);
    same_line(item, 0);
    const char* label = bilingual("Фильтр", "Filter");
    const Response filter = icon_button(item, Icon::Filter, label, false, kIconButtonSize, label);
    // The dot is decided before the popup's body runs, so a choice made in the popup reaches it on
    // the next frame.
    anchored_popup(item, filter, calendar_filter_dot(app.calendar.filter.project, app.calendar.filter.show_completed),
                   false, [&](Ui& body) { calendar_filter_menu_body(edits.calendar().filter, app.model, body); });
  });
  row.item([&](Ui& item) {
    // The new task gets the day the calendar stands on, not today. In Week and Month that is the
    // single anchor day within the period.
    if (add_button(item, primary_button(bilingual("+ На эту дату", "+ Add for this date"))).clicked)
      edits.open_new_task_editor(false, app.calendar.day);
  });
}

namespace {

// The toolbar and the month grid or the hour columns.
void show_calendar_grid(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const DateTime& now) {
  const WorkspaceApp& app = edits.app();
  // Before the toolbar, so that the Filter button's dot shows the filter the grid applies.
  forget_missing_project_filter(app.model, edits.calendar().filter.project);
  show_calendar_toolbar(edits, ui);
  add_space(ui, 10);
  // Computed after the toolbar, which may just have changed the mode or the day; an earlier grid
  // would not match the state read below.
  const CalendarGrid grid = month_grid_first_day(app.calendar.mode, app.calendar.day);
  // The key combines the plan stamp, the filter and the grid. Whatever the builder reads must be
  // reflected in it, otherwise a list kept from before a change could be shown again.
  const std::shared_ptr<const std::vector<Task>> kept =
      app.calendar_tasks_cache.get(CalendarTasksKey{visible_plan_stamp(app), app.calendar.filter, grid}, [&] {
        const TaskListSource source{app.model, app.today, app.search_text};
        return calendar_view_tasks(source, app.calendar.filter.project, app.calendar.filter.show_completed, grid);
      });
  // Held for the whole frame: an edit made by the grid leaves this frame's tasks whole.
  const std::vector<Task>& tasks = *kept;

  if (app.calendar.mode == CalendarMode::Month) {
    const float width = ui.available_width();
    // The weekday header is drawn before the layout exists, because the layout needs the position
    // below it. This must therefore give the same width as the layout does, or the names drift off
    // their columns: 718 points and seven columns make (718 − 18) / 7 = 100.
    const float cell_width =
        (width - kCalendarGap * static_cast<float>(grid.columns - 1)) / static_cast<float>(grid.columns);
    month_weekday_header(ui, grid, cell_width);
    const Vec2 origin = ui.cursor();
    // The origin and the remaining height are both taken after the header, so the rows share only
    // the room beneath it.
    const MonthGridLayout layout = month_grid_layout(app.calendar.day, tasks, origin, width, ui.available_height());
    for (const MonthCell& cell : layout.cells) month_day_cell(edits, ui, cell);
    // The cells were placed by hand: the region still gets their extent.
    set_cursor(ui, origin);
    (void)ui.allocate(
        {width, layout.cell_height * static_cast<float>(grid.rows) + kCalendarGap * static_cast<float>(grid.rows - 1)},
        Sense::Hover);
    // Month mode ends here, so the timed repaint below is requested for the hour columns alone.
    return;
  }

  // Serves Day as well as Week; the number of columns in the grid is what differs.
  WeekColumns columns;
  // A day that cannot be represented as a date gets no column, while the width is still shared out
  // by the full column count.
  for (std::uint32_t i = 0; i < grid.columns; ++i)
    if (const std::optional<Date> day = grid.first_day.plus_days(i)) columns.dates.push_back(*day);
  columns.column_width = hour_column_width(app.calendar.mode, ui.available_width(), grid.columns);
  // A pointer to the list held above, which must stay alive until the scroll area has drawn its
  // contents.
  columns.tasks = &tasks;
  columns.first_offset = hour_grid_first_offset(app.model);
  columns.now = now;
  GridScrollArea area;
  // The column count is part of the name, so that grids with different counts are not taken for
  // the same area.
  area.name = "calendar-columns-" + std::to_string(grid.columns);
  // Never taller than the room left (a 0 would mean all of it; one point stands for none).
  area.size = {0, std::max(ui.available_height(), 1.0f)};
  // Columns have a minimum width, so they may not fit: a week needs 7 × 116 + 64 = 876 points and
  // scrolls sideways in less.
  area.horizontal = true;
  grid_scroll_area(ui, area, [&](Ui& inner) { show_calendar_week_columns(edits, context, inner, columns); });
  // The current-time line moves while the window is idle.
  context.request_repaint_after(std::chrono::seconds(30));
}

}  // namespace

void show_calendar_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui) {
  show_calendar_body_at(edits, context, ui, local_now());
}

// Takes the time as an argument so that a caller can draw a chosen moment. It reaches only the
// hour columns: the Today button and the task list use the app's own today, so the two should
// agree.
void show_calendar_body_at(WorkspaceEdits& edits, GuiContext& context, Ui& ui, const DateTime& now) {
  show_calendar_grid(edits, context, ui, now);
  // Runs after the grid, so it reads the app's state as the toolbar and the grid have left it in
  // this frame.
  task_drag_preview(edits.app(), ui);
}

}  // namespace planner::workspace
