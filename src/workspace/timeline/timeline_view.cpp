/*
 * Draws the timeline's navigation and body from a layout worked out beforehand. The body paints
 * the ruler, then looks up each listed task in the model, drops those without a visible span, and
 * draws a title and a track with its bar for the rest. The today line comes last, since its length
 * depends on where the rows ended and it has to lie over the bars. Clicks go out through the edits
 * object: navigation moves the calendar day, a title opens the editor.
 */
#include "workspace/timeline/timeline_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/language.h"
#include "workspace/components/row_badges.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/day_labels.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/timeline/timeline_geometry.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/empty_state.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/id_scope.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/scroll_area.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kRulerHeight = 26;
constexpr float kDaySize = 12;
constexpr float kTodayRadius = 4;
constexpr float kTitleGap = 6;
constexpr float kTitleHeight = 32;
// Timeline bars run from 5 to 24 below the track's top, so this height leaves 5 free on both
// sides.
constexpr float kTrackHeight = 29;
constexpr float kTrackRadius = 4;
constexpr float kBarRadius = 4;
constexpr float kMinButtonHeight = 30;

// Lays out the label cell and 14 day cells edge to edge, so that each column sits above the same
// day of the tracks below.
void timeline_ruler(Ui& ui, const TimelineLayout& layout, Date today, const Palette& palette) {
  const Response label = ui.allocate({layout.label_width, kRulerHeight}, Sense::Hover);
  const FontChoice body = ui.style().font(TextStyle::Body);
  const TextRun task = ui.layout(bilingual("Задача", "Task"), body, layout.label_width, TextBreak::Anywhere);
  // A plain label: the body's text colour, as the task titles under it.
  ui.painter().text({label.rect.min.x, label.rect.center().y - task.size.y / 2}, task, palette.text);
  for (std::int64_t i = 0; i < 14; ++i) {
    // A date past the calendar's end falls back to the window's last day, so the cell is still
    // drawn and the columns keep their places.
    const Date date = layout.start.plus_days(i).value_or(layout.end);
    // No gap: any spacing here would add up across the days and push the numbers away from their
    // columns.
    same_line(ui, 0);
    const Response cell = ui.allocate({layout.day_width, kRulerHeight}, Sense::Hover);
    const bool is_today = date == today;
    if (is_today) ui.painter().filled_rect(cell.rect, kTodayRadius, palette.accent_soft);
    const TextRun number =
        ui.layout(std::to_string(date.day()), proportional_font(kDaySize), layout.day_width, TextBreak::Anywhere);
    ui.painter().text(cell.rect.center() - number.size * 0.5f, number,
                      is_today ? palette.accent : palette.text_secondary);
  }
}

// The title as a text-only button; a click opens the task in the editor.
void timeline_title(WorkspaceEdits& edits, Ui& ui, const Task& task, float width, const Palette& palette) {
  const Response title = ui.allocate({width, std::max(kTitleHeight, kMinButtonHeight)}, Sense::Click);
  // Custom painting gives the toolkit no label, so the title is reported as a button under its own
  // text.
  ui.report(title, AccessRole::Button, task.title);
  if (title.hovered) ui.painter().filled_rect(title.rect, kTrackRadius, palette.fill_hover);
  const float padding = ui.style().spacing.button_padding.x;
  // The floor of 1 keeps the layout width positive when the padding is wider than the title cell.
  const TextRun run = ui.layout(task.title, ui.style().font(TextStyle::Button), std::max(width - 2 * padding, 1.0f),
                                TextBreak::Anywhere);
  ui.painter().text({title.rect.min.x + padding, title.rect.center().y - run.size.y / 2}, run, palette.text);
  if (title.clicked) edits.open_task_editor(task);
}

void timeline_task_row(WorkspaceEdits& edits, Ui& ui, const Task& task, const TaskSpan& span,
                       const TimelineLayout& layout, const Palette& palette) {
  // Widgets inside are identified under the task's id, which keeps rows with equal titles apart.
  const IdScope scope(task.id);
  // Title width plus gap equals the label width, so the track starts where the ruler's first day
  // does: for a label of 90, 84 + 6. The floor of 1 matters only for labels narrower than 7.
  timeline_title(edits, ui, task, std::max(layout.label_width - kTitleGap, 1.0f), palette);
  same_line(ui, kTitleGap);
  const Response track = ui.allocate({14 * layout.day_width, kTrackHeight}, Sense::Hover);
  // The track goes first, as the bar is painted over it.
  ui.painter().filled_rect(track.rect, kTrackRadius, palette.fill_subtle);
  const Color bar = task.project ? project_color(palette, task.project) : palette.accent;
  ui.painter().filled_rect(timeline_bar_rect(track.rect, span, layout), kBarRadius, bar);
}

}  // namespace

void show_timeline_navigation(WorkspaceEdits& edits, Ui& ui, const TimelineLayout& layout) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  if (icon_button(ui, Icon::ChevronLeft, bilingual("Предыдущая неделя", "Previous week")).clicked)
    edits.calendar().day = shift_timeline_anchor(edits.calendar().day, -1);
  same_line(ui);
  const std::string range = short_date_label(layout.start) + " — " + short_date_label(layout.end);
  // The label is shorter than the icon buttons, so it is lowered by half the difference to centre
  // it. The top is remembered because the cursor has to return there before the next button, which
  // would otherwise sit lower than the first.
  const float line = ui.metrics(ui.style().font(TextStyle::Body)).row_height;
  const float top = ui.cursor().y;
  set_cursor(ui, {ui.cursor().x, top + (kIconButtonSize - line) / 2});
  (void)text_label(ui, range, ui.style().font(TextStyle::Body), palette.text);
  same_line(ui);
  set_cursor(ui, {ui.cursor().x, top});
  if (icon_button(ui, Icon::ChevronRight, bilingual("Следующая неделя", "Next week")).clicked)
    edits.calendar().day = shift_timeline_anchor(edits.calendar().day, 1);
  same_line(ui);
  Button today = plain_button(bilingual("Сегодня", "Today"));
  today.fill = kTransparent;
  today.outline = false;
  today.min_size.y = kMinButtonHeight;
  if (add_button(ui, today).clicked) edits.calendar().day = app.today;
}

void show_timeline_body(WorkspaceEdits& edits, GuiContext&, Ui& ui, const TimelineLayout& layout,
                        const std::vector<ListedTask>& tasks) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  const Vec2 ruler_top_left = ui.cursor();
  timeline_ruler(ui, layout, app.today, palette);
  // Taken from the ruler's known height and not from the cursor, which has item spacing added; the
  // today line starts here, touching the ruler.
  const float rows_top = ruler_top_left.y + kRulerHeight;
  float rows_bottom = rows_top;
  bool any = false;
  for (const ListedTask& listed : tasks) {
    const Task* found = find_listed(app.model, listed);
    // A listed task that the model no longer yields is skipped, as are undated ones and those
    // outside the window. They take no row and leave no gap.
    if (found == nullptr) continue;
    const std::optional<TaskSpan> span = task_span(*found);
    if (!span || !span_in_window(*span, layout)) continue;
    // Only the first visible row sets the cursor, back at the ruler's left edge and one item gap
    // below it; later rows follow on from there.
    if (!any) set_cursor(ui, {ruler_top_left.x, rows_top + ui.style().spacing.item_spacing.y});
    any = true;
    (void)culled_item(ui, listed.id, kTrackHeight, [&](Ui& row) {
      draw_listed_copy(app.model, listed,
                       [&](const Task& task) { timeline_task_row(edits, row, task, *span, layout, palette); });
    });
    // The cursor already stands one item gap below the row, so the gap is taken off to end the
    // today line at the row's bottom.
    rows_bottom = ui.cursor().y - ui.style().spacing.item_spacing.y;
  }
  if (!any) {
    empty_state_block(ui, Icon::Timeline, bilingual("Нет задач в этом диапазоне", "No tasks in this date range"), "");
    // Without rows the today line would have no height, so it is left out even when today is in
    // the window.
    return;
  }
  if (const std::optional<float> x = today_line_x(ruler_top_left.x, app.today, layout)) {
    // Through the middle of the pixel column that holds x, so that the line stays crisp.
    const float column = std::floor(*x) + 0.5f;
    // For x = 347.8 the column is 347.5, and the stroke of width 1 covers 347 to 348.
    ui.painter().line({column, rows_top}, {column, rows_bottom}, Stroke{1, palette.accent});
  }
}

}  // namespace planner::workspace
