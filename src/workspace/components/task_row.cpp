/*
 * Draws a task's row: the completion toggle, the title over its badges and a menu button at the
 * right edge, inside a frame filled by selection and hover. The content is laid out first and the
 * frame is sensed and styled from the resulting rectangle. What a click on the title means depends
 * on select mode, which is worked out once per row from the view, the details panel and the screen
 * width. Edits and clicks go through WorkspaceEdits, while the functions for fill, opacity and
 * select mode depend only on their arguments.
 */
#include "workspace/components/task_row.h"

#include <algorithm>
#include <string>

#include "model/language.h"
#include "workspace/components/completion_toggle.h"
#include "workspace/components/row_badges.h"
#include "workspace/components/task_actions.h"
#include "workspace/components/task_drag.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/view_descriptors.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/id_scope.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/opacity_scope.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/scroll_area.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kSelectModeWidth = 680;
constexpr float kRowRadius = 6;
constexpr Margin kRowMargin{8, 8, 4, 4};
constexpr Vec2 kToggleSize{24, 30};
// Kept free to the right of the text column, so that a long title does not run under the menu
// button.
constexpr float kButtonRoom = 44;
constexpr float kMinTextWidth = 60;
constexpr float kTextHeight = 34;
constexpr float kTitleSize = 14.5f;
constexpr float kTitleHeight = 20;
constexpr float kRestingOpacity = 0.55f;
constexpr float kPointerLeftSlack = 8;
constexpr float kPointerVerticalSlack = 4;

// The title on one row, struck through when completed; clickable, with the whole title as
// its hover text and the task's actions as its context menu.
void row_title(WorkspaceEdits& edits, Ui& ui, const Task& task, bool select_mode, const Palette& palette) {
  const WorkspaceApp& app = edits.app();
  const bool faded = task.completed || task.archived || task.trashed;
  const FontChoice font = proportional_font(kTitleSize);
  // The width is kept at 1 or more, so a column with no room left still gives the layout a usable
  // limit.
  const TextRun run = ui.layout(task.title, font, std::max(ui.available_width(), 1.0f), TextBreak::Anywhere);
  // As wide as the text itself, so the empty space to the right of a short title does not take
  // clicks. An empty title still gets a width of 1.
  Response title = ui.allocate({std::max(run.size.x, 1.0f), kTitleHeight}, Sense::Click);
  ui.report(title, AccessRole::Button, task.title);
  Painter& painter = ui.painter();
  const float top = title.rect.center().y - run.size.y / 2;
  painter.text({title.rect.min.x, top}, run, faded ? palette.text_secondary : palette.text);
  if (task.completed) {
    const float middle = title.rect.center().y;
    painter.line({title.rect.min.x, middle}, {title.rect.min.x + run.size.x, middle}, Stroke{1, palette.text_faint});
  }
  hover_text_tooltip(ui, title, task.title);
  // The Upcoming days take a task dragged by its title to another day.
  if (app.view.kind() == ViewKind::Upcoming) (void)task_drag_source(ui, title, task, TaskDragKind::Start);
  context_menu(ui, title, [&](Ui& menu) { task_context_menu_body(edits, menu, task); });
  edits.row_title_clicked(task, select_mode, title.clicked, title.double_clicked);
}

void row_content(WorkspaceEdits& edits, Ui& ui, const Task& task, bool selected, bool select_mode,
                 const Palette& palette) {
  const WorkspaceApp& app = edits.app();
  // Remembered before anything is placed, because the button's position and the row's rectangle
  // are both worked out from it.
  const Vec2 top_left = ui.cursor();
  task_complete_toggle(edits, ui, task, kToggleSize);
  same_line(ui);
  // With 300 available the text gets 256. With 80 it would get 36, so the minimum of 60 applies.
  const float text_width = std::max(ui.available_width() - kButtonRoom, kMinTextWidth);
  const std::vector<RowBadge> badges = row_badges(task, app.model, app.view, app.today, badge_colors(palette), palette);
  const Rect text = fixed_width_column(ui, text_width, kTextHeight, [&](Ui& column) {
    row_title(edits, column, task, select_mode, palette);
    if (!badges.empty()) task_row_badges(column, badges);
  });

  same_line(ui);
  // Pushes the button to the right edge. When less than its size is left, it stays directly after
  // the text.
  const float button_left = ui.cursor().x + std::max(ui.available_width() - kIconButtonSize, 0.0f);
  set_cursor(ui, {button_left, top_left.y});
  // The frame's rectangle is not known yet while the content is drawn, so it is rebuilt here from
  // the tallest part plus the margins. With content starting at (100, 50) and text 34 high, the
  // row runs from 92 on the left and from 46 to 88, provided the button is no taller than the
  // text.
  const Rect row{
      {top_left.x - kRowMargin.left, top_left.y - kRowMargin.top},
      {button_left + kIconButtonSize + kRowMargin.right,
       std::max({text.max.y, top_left.y + kToggleSize.y, top_left.y + kIconButtonSize}) + kRowMargin.bottom}};
  // Lives until the end of the function, so only the menu button fades; the toggle, title and
  // badges are already drawn.
  const OpacityScope opacity(task_actions_opacity(selected, row, ui.pointer(), ui.painter().clip()));
  (void)icon_menu_button(ui, Icon::More, bilingual("Действия с задачей", "Task actions"), false, false,
                         [&](Ui& menu) { task_actions_menu_body(edits, menu, task, kIconButtonSize); });
}

}  // namespace

// All three conditions must hold: at a width of 679 a click opens the editor even with the details
// panel visible.
bool rows_select(const WorkspaceApp& app, float screen_width) {
  return app.details_visible && view_descriptor(app.view.kind()).lists_task_rows && screen_width >= kSelectModeWidth;
}

// Selection wins over hover, but only in select mode. Elsewhere a selected row is filled just like
// the others.
Color task_row_fill(const Palette& palette, bool selected, bool select_mode, bool hovered) {
  if (selected && select_mode) return palette.accent_soft;
  if (hovered) return palette.fill_subtle;
  return kTransparent;
}

// There is no limit on the right, so the pointer may be anywhere beyond the row's left edge. For a
// row from x 92 and y 46 to 88 it must be at x 84 or more and y 42 to 92. The visible area is
// checked too, so a row scrolled out of view does not react to a pointer outside the list.
float task_actions_opacity(bool selected, const Rect& row, Vec2 pointer, const Rect& visible) {
  if (selected) return 1;
  const bool near_row = visible.contains(pointer) && pointer.x >= row.min.x - kPointerLeftSlack &&
                        pointer.y >= row.min.y - kPointerVerticalSlack &&
                        pointer.y <= row.max.y + kPointerVerticalSlack;
  return near_row ? 1 : kRestingOpacity;
}

// In select mode a click selects and a double click opens, and both happen when both flags are
// set. Otherwise the first click already opens the editor and the double click is ignored.
void row_title_clicked(WorkspaceApp& app, const Task& task, bool select_mode, bool clicked, bool double_clicked) {
  if (select_mode) {
    if (clicked) app.selected_task = task.id;
    if (double_clicked) open_task_editor(app, task);
  } else if (clicked) {
    open_task_editor(app, task);
  }
}

Response task_row(WorkspaceEdits& edits, Ui& ui, const Task& task) {
  const WorkspaceApp& app = edits.app();
  const bool selected = app.selected_task == task.id;
  const bool select_mode = rows_select(app, ui.screen().width());
  const Palette palette = read_palette();
  // Keyed by the task, so the same widgets in different rows get different identifiers. It must
  // outlive the framed call below.
  const IdScope scope(task.id);
  Response frame;
  // The second callback replaces the whole response, and the rectangle returned by framed is
  // written into it afterwards. The caller thus gets the hover state together with the final
  // rectangle.
  frame.rect = framed(
      ui, kRowMargin, [&](Ui& inner) { row_content(edits, inner, task, selected, select_mode, palette); },
      [&](const Rect& rect) {
        // Sensed after the row's widgets, so that they keep the pointer's hover and clicks.
        frame = ui.interact(rect, ui.next_id(), Sense::Hover);
        FrameStyle style;
        style.radius = kRowRadius;
        style.inner = kRowMargin;
        style.fill = task_row_fill(palette, selected, select_mode, frame.pointer_over && frame.enabled);
        return style;
      });
  return frame;
}

// A row's height before it was first drawn: one line of badges under the title.
constexpr float kRowEstimate = 42;

// The estimate of 42 is the text column's 34 plus the margins of 4 above and below, so it should
// follow changes to either. The task is fetched inside the callback and drawn into the Ui that
// culled_item passes in, not the outer one.
void culled_listed_task_row(WorkspaceEdits& edits, Ui& ui, const ListedTask& listed) {
  (void)culled_item(ui, listed.id, kRowEstimate, [&](Ui& row) {
    draw_listed_copy(edits.app().model, listed, [&](const Task& task) { (void)task_row(edits, row, task); });
  });
}

}  // namespace planner::workspace
