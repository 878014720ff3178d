/*
 * Draws one day of the planner from top to bottom: title and navigation, a strip of six days, the
 * workload, then the entry or its buttons and the task cards. The title and the strip put a picked
 * day into a local `selected`, which the body stores once both have run. The parts below therefore
 * show the new day in the same frame, while the parts above catch up in the repaint requested with
 * the change. Drawing reads a const app, and changes go through WorkspaceEdits.
 */
#include "workspace/planner/mobile/narrow_planner.h"

#include <imgui.h>

#include <algorithm>

#include "model/language.h"
#include "workspace/components/narrow_day_navigation.h"
#include "workspace/components/planner_entry.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planner/planner_day_list.h"
#include "workspace/planner/planner_days.h"
#include "workspace/planning/clock_text.h"
#include "workspace/planning/date_ranges.h"
#include "workspace/planning/day_labels.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/fonts.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layout_scopes.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/scroll_area.h"
#include "workspace/widgets/text/reveal_focused_input.h"
#include "workspace/widgets/ui.h"
#include "workspace/widgets/workload_bar.h"

namespace planner::workspace {

namespace {

constexpr float kTitleRow = 44;
constexpr float kNavButton = 44;
constexpr float kCellHeight = 58;
constexpr float kCellRadius = 6;
constexpr float kAddHeight = 46;

// Next day, Previous day and Today from the row's right edge (seen from the left: Today,
// Previous day, Next day).
void day_navigation(Ui& ui, Date& selected, Date today, float top) {
  const char* today_text = bilingual("Сегодня", "Today");
  Button today_button = plain_button(today_text);
  today_button.min_size = {kNavButton, kNavButton};
  // Listed in the order the buttons are placed, from the right edge inwards. Today's width is
  // measured, since its text depends on the language.
  const float widths[] = {kNavButton, kNavButton, button_size(ui, today_button).x};
  // Goes back to the top of the row, so that the buttons line up with the title drawn before them.
  set_cursor(ui, {ui.cursor().x, top});
  RightToLeftGroup group(ui, widths, 2);
  group.next();
  if (icon_button(ui, Icon::ChevronRight, bilingual("Следующий день", "Next day"), false, kNavButton).clicked)
    selected = next_day_or_same(selected);
  group.next();
  if (icon_button(ui, Icon::ChevronLeft, bilingual("Предыдущий день", "Previous day"), false, kNavButton).clicked)
    selected = previous_day_or_same(selected);
  group.next();
  if (add_button(ui, today_button).clicked) selected = today;
}

void narrow_planner_title(Ui& ui, Date& selected, Date today, Color text) {
  SpacingScope spacing({2, ui.style().spacing.item_spacing.y});
  const float top = ui.cursor().y;
  // A width of 319 gets size 19 and a width of 320 gets 23; the smaller title leaves more of a
  // tight row to the buttons.
  const float size = ui.available_width() < 320 ? 19 : 23;
  const TextRun run =
      ui.layout(narrow_planner_title_text(selected, today), planner_heading_font(size), 1e6f, TextBreak::Anywhere);
  // Takes just the text's width, leaving the rest of the row for the navigation. A text 28 high is
  // then drawn 8 below the top of the 44-point row.
  const Response title = ui.allocate({run.size.x, kTitleRow}, Sense::Hover);
  ui.painter().text({title.rect.min.x, top + (kTitleRow - run.size.y) / 2}, run, text);
  same_line(ui);
  day_navigation(ui, selected, today, top);
}

// Space is claimed before anything is painted, because the colours depend on whether the cell is
// hovered, focused or selected.
void day_cell(const WorkspaceApp& app, Ui& ui, Date day, float width, Date& selected, const Palette& palette) {
  const bool is_selected = day == selected;
  Response cell = ui.allocate({width, kCellHeight}, Sense::Click);
  const std::string weekday = weekday_short_name()[day.weekday()];
  const DayTabInfo info = day_tab_accessible_info(cell.enabled, is_selected, day, weekday);
  ui.report(cell, AccessRole::Selectable, info.label, info.selected);
  Painter& painter = ui.painter();
  // Selection wins over hovering, so the chosen day keeps its colour under the pointer.
  Color fill = palette.surface;
  if (is_selected)
    fill = palette.accent_soft;
  else if (cell.hovered)
    fill = mix_color(palette.background, palette.text, 0.12f);
  painter.filled_rect(cell.rect, kCellRadius, fill);
  if (is_selected || cell.focused) painter.rect(cell.rect, kCellRadius, Stroke{1.5f, palette.accent});
  // The weekday is centred 12 above the middle and the number 9 below it: in a cell 58 high, at 17
  // and 38 from the top.
  const Vec2 centre = cell.rect.center();
  const TextRun name = ui.layout(weekday, proportional_font(12), 1e6f, TextBreak::Anywhere);
  painter.text({centre.x - name.size.x / 2, centre.y - 12 - name.size.y / 2}, name,
               is_selected ? palette.accent : palette.text_secondary);
  const TextRun number = ui.layout(std::to_string(day.day()), planner_heading_font(20), 1e6f, TextBreak::Anywhere);
  painter.text({centre.x - number.size.x / 2, centre.y + 9 - number.size.y / 2}, number,
               is_selected ? palette.accent : palette.text);
  // The dot marks a day with an open entry, so it can be seen while another day is selected. Its
  // centre lies 7 in from the top right corner.
  if (planner_entry_open(app, day)) painter.disc({cell.rect.max.x - 7, cell.rect.min.y + 7}, 2.5f, palette.accent);
  // The cell is already painted as unselected here; its highlight comes with the repaint that the
  // body requests.
  if (cell.clicked) selected = day;
}

void narrow_day_strip(WorkspaceEdits& edits, Ui& ui, Date& selected, const Palette& palette) {
  const WorkspaceApp& app = edits.app();
  SpacingScope spacing({4, ui.style().spacing.item_spacing.y});
  // Six cells share what five gaps of 4 leave: a width of 482 gives (482 - 20) / 6 = 77. The lower
  // bound keeps the width positive when there is hardly any room.
  const float width = std::max((ui.available_width() - 20) / 6, 1.0f);
  bool first = true;
  // The list is built once before the loop, so a click that changes `selected` halfway does not
  // switch the page being drawn.
  for (Date day : narrow_strip_days(selected, app.today)) {
    if (!first) same_line(ui, 4);
    // The first cell must start a new row, not join whatever was drawn before the strip.
    first = false;
    day_cell(app, ui, day, width, selected, palette);
  }
}

void narrow_tasks_heading(Ui& ui, std::size_t count, Color muted) {
  const float row_height = std::max(ui.style().spacing.interact_min_height, 30.0f);
  const float top = ui.cursor().y;
  const TextRun heading = ui.layout(bilingual("Задачи", "Tasks"), planner_heading_font(18), 1e6f, TextBreak::Anywhere);
  const TextRun number = ui.layout(std::to_string(count), ui.style().font(TextStyle::Body), 1e6f, TextBreak::Anywhere);
  // Claims the full width, so that whatever follows starts below. The count is then placed by hand
  // after the heading's measured width, and each text is centred by its own height.
  const Response row = ui.allocate({ui.available_width(), row_height}, Sense::Hover);
  ui.painter().text({row.rect.min.x, top + (row_height - heading.size.y) / 2}, heading, read_palette().text);
  ui.painter().text(
      {row.rect.min.x + heading.size.x + ui.style().spacing.item_spacing.x, top + (row_height - number.size.y) / 2},
      number, muted);
}

void narrow_day_list(WorkspaceEdits& edits, GuiContext& context, Ui& ui, Date day, const std::vector<Task>& tasks,
                     Color muted) {
  const WorkspaceApp& app = edits.app();
  if (planner_entry_open(app, day)) {
    planner_entry_card(edits, context, ui, day, true);
  } else {
    Button add = primary_button(bilingual("+  Добавить задачу", "+  Add task"));
    add.min_size = {ui.available_width(), kAddHeight};
    // The card takes the place of the buttons from the next frame, as this one has already chosen
    // its branch.
    if (add_button(ui, add).clicked) edits.open_planner_entry(day);
    planner_find_task_button(edits.planner(), ui, day, true);
  }
  add_space(ui, 12);
  narrow_tasks_heading(ui, tasks.size(), muted);
  if (tasks.empty())
    (void)text_label(ui, bilingual("На этот день задач пока нет", "No tasks for this day"),
                     ui.style().font(TextStyle::Body), muted);
  for (const Task& task : tasks) planner_task_card(edits, ui, task, true);
  add_space(ui, 12);
}

void narrow_planner_body(WorkspaceEdits& edits, GuiContext& context, Ui& ui, std::uint64_t available) {
  const WorkspaceApp& app = edits.app();
  fill_available_width(ui);
  const Palette palette = read_palette();
  const Color muted = mix_color(palette.text, palette.background, 0.3f);
  // A working copy that both the title and the strip may change; comparing it with the stored day
  // afterwards shows whether either did.
  Date selected = app.planner.selected_day;
  (void)fixed_width_column(ui, ui.available_width(), kTitleRow,
                           [&](Ui& row) { narrow_planner_title(row, selected, app.today, palette.text); });
  narrow_day_strip(edits, ui, selected, palette);
  if (selected != app.planner.selected_day) {
    edits.planner().selected_day = selected;
    context.request_repaint();
  }
  add_space(ui, 8);
  // Fetched once, after the selection is final, so that the workload, the count and the cards
  // agree.
  const std::vector<Task> tasks = planner_day_tasks(app.model, app.today, selected);
  workload_bar(ui, planned_minutes(tasks), available);
  add_space(ui, 10);
  narrow_day_list(edits, context, ui, selected, tasks, muted);
}

}  // namespace

std::string narrow_planner_title_text(Date selected, Date today) {
  if (selected.year() == today.year())
    return std::to_string(selected.day()) + " " + month_name_genitive(selected.month());
  // 5 January 2027 seen from 2026 is "05.01" with ".2027" added.
  return day_month_text(selected) + "." + std::to_string(selected.year());
}

std::vector<Date> narrow_strip_days(Date selected, Date today) {
  const Date page = six_day_page_start(selected, today);
  std::vector<Date> days;
  for (int i = 0; i < 6; ++i)
    if (const auto day = page.plus_days(i)) days.push_back(*day);
  return days;
}

void show_narrow_planner(WorkspaceEdits& edits, GuiContext& context, Ui& ui, std::uint64_t available) {
  filling_scroll_area(ui, "narrow-planner", ScrollAxes::Vertical, [&](Ui& area) {
    FrameStyle frame;
    frame.inner = Margin{14, 14, 8, 8};
    (void)framed(area, frame, [&](Ui& body) { narrow_planner_body(edits, context, body, available); });
    // Called inside the scroll area, after the content has been laid out.
    reveal_focused_input(area, context);
  });
}

}  // namespace planner::workspace
