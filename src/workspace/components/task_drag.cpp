/*
 * Carries a task from its drawn item to a day target. The source puts only the task's identifier
 * and the date it stands for into the payload; the target looks the task up in the plan and works
 * out the new dates before it draws or edits anything. A target that cannot take the task
 * therefore stays plain and ignores the release.
 */
#include "workspace/components/task_drag.h"

#include "workspace/components/plan_edit.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/drag_drop.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

bool task_movable(const Task& task, TaskDragKind kind) {
  if (kind == TaskDragKind::Fixed) return false;
  if (task.trashed || task.archived || task.completed || task.repeat_template) return false;
  return kind == TaskDragKind::Start ? task.start.has_value() : task.due.has_value();
}

bool task_drag_source(Ui& ui, Response& widget, const Task& task, TaskDragKind kind) {
  if (!task_movable(task, kind)) return false;
  return drag_source(ui, widget, TaskDrag{task.id, kind == TaskDragKind::Due});
}

bool drop_task_on_day(WorkspaceEdits& edits, Ui& ui, const Response& target, Date day) {
  const WorkspaceApp& app = edits.app();
  if (!target.enabled || !target.pointer_over) return false;
  const std::optional<TaskDrag> drag = DragAndDrop::peek<TaskDrag>();
  if (!drag) return false;
  const Task* task = app.model.find_task(drag->task);
  if (task == nullptr) return false;
  // Empty when the day is refused, such as the task's own start day or a deadline before the
  // start.
  const std::optional<TaskDates> moved = task->dates_moved_to(drag->by_due, day);
  if (!moved) return false;
  ui.painter().rect(target.rect.shrink(1), 6, Stroke{2, read_palette().accent});
  if (!drop_target<TaskDrag>(target)) return false;
  (void)edits.apply_edit([&](PlanEdit& edit) {
    // Found anew through the writable plan, since the pointer above is to a const task.
    Task* edited = edit.write().find_task(drag->task);
    edited->start = moved->start;
    edited->due = moved->due;
    return EditResult::Changed;
  });
  return true;
}

}  // namespace planner::workspace
