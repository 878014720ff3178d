// The task search's turn in the frame: a picked task is moved onto the search's day and
// the search closes whatever the save's outcome; the close button, a backdrop click and
// Escape (while it is the top modal and no popup is open) close it too.

#include "workspace/components/plan_edit.h"
#include "workspace/dialogs/task_search.h"
#include "workspace/frame/dialog_steps.h"
#include "workspace/planning/list_filters.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/layers/dialog_modal.h"

namespace planner::workspace {

namespace {

// Schedules the picked task on the day; false when that gives it no new dates.
bool schedule(WorkspaceApp& app, RecordId id, Date day) {
  const std::optional<SubmitOutcome> scheduled = apply_edit(app, [&](PlanEdit& edit) {
    const Task* task = edit.plan().find_task(id);
    if (!task) return EditResult::Unchanged;
    const std::optional<TaskDates> dates = tasks_placeable_on(*task, day);
    if (!dates) return EditResult::Unchanged;
    Task& moved = *edit.write().find_task(id);
    moved.start = dates->start;
    moved.due = dates->due;
    moved.deferred = false;
    return EditResult::Changed;
  });
  return scheduled.has_value();
}

}  // namespace

void run_task_search(WorkspaceApp& app, GuiContext& context) {
  if (!app.planner.task_search) return;
  TaskSearch search = std::move(*app.planner.task_search);
  app.planner.task_search.reset();
  const std::string title = task_search_title(search.day);
  const auto modal = show_modal(context, app.ui, themed_modal(app.ui, "planner-task-search"), [&](Ui& ui) {
    return show_search_popup(ui, context, title, search, app.model, visible_plan_stamp(app), app.task_search_candidates,
                             app.lowered_search_texts_cache);
  });
  const bool scheduled = modal.inner.picked && schedule(app, *modal.inner.picked, search.day);
  if (scheduled || modal.inner.close || modal_closes(ModalKind::TaskSearch, modal.signals())) {
    release_keyboard_focus();
    context.request_repaint();
    return;
  }
  app.planner.task_search = std::move(search);
}

}  // namespace planner::workspace
