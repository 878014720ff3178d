/*
 * Draws the title of the dragged task beside the pointer, reading the same drag payload as the day
 * targets. It runs on each frame and keeps no state, so the preview vanishes once the payload is
 * gone.
 */
#include "workspace/components/task_drag_preview.h"

#include "workspace/components/task_drag.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/drag_drop.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/layers/foreground_layer.h"
#include "workspace/widgets/pointer_position.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

Vec2 task_drag_preview_origin(Vec2 pointer) { return pointer + kTaskDragPreviewOffset; }

void task_drag_preview(const WorkspaceApp& app, Ui& ui) {
  const std::optional<TaskDrag> drag = DragAndDrop::peek<TaskDrag>();
  if (!drag) return;
  const std::optional<Vec2> pointer = pointer_position();
  if (!pointer) return;
  const Task* task = app.model.find_task(drag->task);
  if (task == nullptr) return;
  // Set only after the payload, the pointer and the task are all known, so the cursor never
  // changes without a preview.
  show_dragging_cursor();
  const Palette palette = read_palette();
  const Style& style = ui.style();
  const FontChoice font = style.font(TextStyle::Body);
  const TextRun title = ui.layout(task->title, font, kTaskDragPreviewWidth, TextBreak::Anywhere);
  const float margin = popup_margin(style);
  const Vec2 origin = task_drag_preview_origin(*pointer);
  // With a margin of 6 the frame is 248 + 12 = 260 wide. Its height is at least one row of the
  // font plus both margins.
  const Rect frame = Rect::from_min_size(
      origin, {kTaskDragPreviewWidth + 2 * margin, std::max(title.size.y, ui.metrics(font).row_height) + 2 * margin});
  paint_on_foreground(ui, [&](Painter& painter) {
    painter.push_clip(ui.screen());
    paint_popup_frame(painter, frame, style, palette);
    painter.text({origin.x + margin, origin.y + margin}, title, palette.text);
    painter.pop_clip();
  });
}

}  // namespace planner::workspace
