/*
 * Draws the calendar's task chips and the two text helpers they rest on. calendar_task_chip
 * reserves a row and picks label and colours, then hands over to task_chip, which other callers
 * use directly with a response and look of their own. task_chip wires up dragging, painting,
 * tooltip and the click that opens the editor.
 */
#include "workspace/calendar/task_chip.h"

#include <algorithm>
#include <string>

#include "workspace/calendar/calendar_layout.h"
#include "workspace/calendar/hour_grid_layout.h"
#include "workspace/components/task_drag.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

void paint_centred_text(Ui& ui, Vec2 centre, std::string_view text, float size, Color color) {
  // The width of a million points keeps the text on one row. A run of 40 by 14 centred on (100,
  // 50) starts at (80, 43).
  const TextRun run = ui.layout(text, proportional_font(size), 1e6f, TextBreak::Anywhere);
  ui.painter().text(centre - run.size * 0.5f, run, color);
}

void paint_struck_text(Ui& ui, Vec2 top_left, std::string_view text, float max_width, Color color, bool struck) {
  // A chip narrower than its margins asks for a negative width, such as 10 - 12 = -2; the layout
  // then gets 1.
  const TextRun run = ui.layout(text, proportional_font(12), std::max(max_width, 1.0f), TextBreak::Anywhere);
  ui.painter().text(top_left, run, color);
  if (struck) {
    // Slightly below the middle of the run: 8.8 points down for a height of 16.
    const float y = top_left.y + run.size.y * 0.55f;
    ui.painter().line({top_left.x, y}, {top_left.x + run.size.x, y}, Stroke{1, color});
  }
}

void task_chip(WorkspaceEdits& edits, Ui& ui, Response& r, const Task& task, std::string_view text,
               const ChipLook& look, TaskDragKind kind) {
  const Palette palette = read_palette();
  const Rect& rect = r.rect;
  task_drag_source(ui, r, task, kind);
  ui.report(r, AccessRole::Button, text);
  Painter& painter = ui.painter();
  painter.filled_rect(rect, 4, r.hovered ? mix_color(look.fill, palette.text, 0.08f) : look.fill);
  if (look.stripe)
    painter.filled_rect({{rect.min.x + 1, rect.min.y + 3}, {rect.min.x + 4, rect.max.y - 3}}, 4, *look.stripe);
  // The text starts 8 points in, clear of the stripe that ends at 4, and the 12 taken off the
  // width leave 4 free at the right.
  const float text_height = ui.metrics(proportional_font(12)).row_height;
  paint_struck_text(ui, {rect.min.x + 8, rect.center().y - text_height / 2}, text, rect.width() - 12,
                    task.completed ? palette.text_faint : palette.text, task.completed);
  hover_text_tooltip(ui, r, text);
  if (r.clicked) edits.open_task_editor(task);
}

bool calendar_task_chip(WorkspaceEdits& edits, Ui& ui, Date day, const Task& task) {
  const Palette palette = read_palette();
  const TaskDragKind kind = day_drag_kind(task, day);
  const std::string text = all_day_chip_text(task, kind);
  Response chip = ui.allocate({ui.available_width(), kChipHeight}, Sense::Click);
  const ChipLook look{mix_color(palette.background, task_chip_color(palette, task), 0.2f), std::nullopt};
  task_chip(edits, ui, chip, task, text, look, kind);
  return chip.clicked;
}

}  // namespace planner::workspace
