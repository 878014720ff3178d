/*
 * Draws a task as a line of the planner: a completion toggle, then a title that opens the task's
 * editor when clicked. The large line wraps its title over several rows, may add a detail text,
 * and makes the whole block beside the toggle one click target. The compact line keeps to one
 * label of fixed height, which is also a drag source and carries a tooltip and a context menu.
 * Both take the title's text and struck state from the caller and share the colour and strike
 * helpers.
 */
#include "workspace/planner/planner_task_line.h"

#include <algorithm>
#include <string>
#include <vector>

#include "workspace/components/completion_toggle.h"
#include "workspace/components/task_actions.h"
#include "workspace/components/task_drag.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/focus_ring.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/layout_scopes.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/text/text_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr Vec2 kLargeToggle{44, 44};
constexpr Vec2 kCompactToggle{24, 30};
constexpr float kFocusInset = 2;
constexpr float kLargeTitleSize = 16;
constexpr float kDetailSize = 12;
// A line shows this many rows of its title at most.
constexpr std::size_t kLargeTitleRows = 10;

Color title_color(const Palette& palette, EntryTitle title) {
  return title.struck ? palette.text_secondary : palette.text;
}

// The line runs at 55% of the row's height, 11 points down in a row of 20, and only as wide as the
// row's text.
void strike(Ui& ui, Vec2 top_left, const TextRun& row, Color color) {
  const float y = top_left.y + row.size.y * 0.55f;
  ui.painter().line({top_left.x, y}, {top_left.x + row.size.x, y}, Stroke{1, color});
}

}  // namespace

void entry_task_line_large(WorkspaceEdits& edits, Ui& ui, const Task& task, EntryTitle title, std::string_view detail) {
  const Palette palette = read_palette();
  const Vec2 row_top = ui.cursor();
  task_complete_toggle(edits, ui, task, kLargeToggle);
  same_line(ui);
  const Vec2 block_top = ui.cursor();
  const float width = std::max(ui.available_width(), 1.0f);
  const Rect block = stacked(ui, [&](Ui& text) {
    text.set_min_width(width);
    SpacingScope spacing({text.style().spacing.item_spacing.x, 3});
    const FontChoice font = proportional_font(kLargeTitleSize);
    const TextMetrics metrics = text.metrics(font);
    const Color colour = title_color(palette, title);
    // The half point of slack keeps a row that measures a fraction over the width from breaking.
    // Each row is allocated and struck by itself, so a wrapped title is crossed out on every row.
    for (const TextRun& row : layout_wrapped(title.text, font, width + 0.5f, metrics, kLargeTitleRows)) {
      const Response line = text.allocate({row.size.x, metrics.row_height}, Sense::Hover);
      text.painter().text(line.rect.min, row, colour);
      if (title.struck) strike(text, line.rect.min, row, colour);
    }
    if (!detail.empty())
      (void)wrapped_label(text, detail, proportional_font(kDetailSize), palette.text_secondary, width);
  });
  // Known only once the text is laid out, hence the click target comes last. With the row's top at
  // 100, text ending at 122 gives 144, the toggle's bottom; text ending at 180 gives 180.
  const float bottom = std::max(block.max.y, row_top.y + kLargeToggle.y);
  // Starts to the right of the toggle, so completing a task does not open its editor.
  const Rect target{{block_top.x, row_top.y}, {block_top.x + width, bottom}};
  const Response open = ui.interact(target, Ui::derived_id(ui.id(), "open-task"), Sense::Click);
  ui.report(open, AccessRole::Button, title.text);
  if (open.clicked) edits.open_task_editor(task);
}

void entry_task_line_compact(WorkspaceEdits& edits, Ui& ui, const Task& task, EntryTitle title) {
  const Palette palette = read_palette();
  task_complete_toggle(edits, ui, task, kCompactToggle);
  same_line(ui);
  const FontChoice font = ui.style().font(TextStyle::Body);
  const float width = std::max(ui.available_width(), 1.0f);
  const TextRun run = ui.layout(title.text, font, width, TextBreak::Anywhere);
  // As high as the toggle and as wide as the room left, so a click beside a short title counts
  // too.
  Response label = ui.allocate({width, kCompactToggle.y}, Sense::Click);
  ui.report(label, AccessRole::Button, title.text);
  const Color colour = title_color(palette, title);
  const Vec2 at{label.rect.min.x, label.rect.center().y - run.size.y / 2};
  ui.painter().text(at, run, colour);
  if (title.struck) strike(ui, at, run, colour);
  // The label takes keyboard focus like the toggle beside it, and shows it the same way.
  if (label.focused) paint_focus_ring(ui.painter(), label.rect.shrink(kFocusInset), palette.accent);
  (void)task_drag_source(ui, label, task, TaskDragKind::Start);
  hover_text_tooltip(ui, label, title.text);
  if (label.clicked) edits.open_task_editor(task);
  // The menu body works on a copy, since an edit made from it may change the plan that the task
  // reference points into.
  const Task shown = task;
  context_menu(ui, label, [&](Ui& menu) { task_context_menu_body(edits, menu, shown); });
}

}  // namespace planner::workspace
