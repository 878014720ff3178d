/*
 * Decides which actions a task offers, draws them as a menu and carries them out. The menu filters
 * a fixed order through offered(), measures and draws the resulting labels, and hands a click to
 * WorkspaceEdits. In run_task_action, restoring, archiving and trashing go through apply_edit as
 * plan changes, while the other actions open a confirmation, an editor or the timer view. Offers
 * are judged on the task passed in, but edits find the task again by its identifier.
 */
#include "workspace/components/task_actions.h"

#include <algorithm>

#include "model/language.h"
#include "model/navigation/features.h"
#include "workspace/app/set_view.h"
#include "workspace/components/confirmation_saves.h"
#include "workspace/components/plan_edit.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// Sets both the order and the extent of the menu: an action absent from this list is not offered,
// whatever offered() says about it.
constexpr TaskAction kMenuOrder[] = {
    TaskAction::Restore,    TaskAction::DeletePermanently, TaskAction::Open,        TaskAction::OpenRepeatTemplate,
    TaskAction::StartFocus, TaskAction::MoveToArchive,     TaskAction::MoveToTrash,
};

// The trash outweighs the archive: a task that is both offers just Restore and Delete permanently.
// A completed event that is archived but not trashed can't be restored, yet still offers Open and
// Move to trash.
bool offered(const Plan& plan, const Task& task, TaskAction action) {
  const bool trashed = task.trashed.has_value();
  const bool archived = task.archived.has_value();
  switch (action) {
    case TaskAction::Restore:
      return trashed || (archived && !(task.event && task.completed));
    case TaskAction::DeletePermanently:
      return trashed;
    case TaskAction::Open:
      return !trashed;
    case TaskAction::OpenRepeatTemplate:
      return !trashed && open_repeat_template_target(plan, task) != nullptr;
    case TaskAction::StartFocus:
      return !trashed && !archived && !task.completed && !task.repeat_template &&
             feature_enabled(plan, AppFeature::FocusTimer);
    case TaskAction::MoveToArchive:
      return !trashed && !archived;
    case TaskAction::MoveToTrash:
      return !trashed;
  }
  return false;
}

// The plan change of an editing action; the other actions edit nothing.
EditResult change_plan(PlanEdit& edit, RecordId id, TaskAction action) {
  const Date today = edit.today();
  switch (action) {
    case TaskAction::Restore:
      edit.write().restore_task(id);
      return EditResult::Changed;
    case TaskAction::MoveToArchive: {
      Plan& plan = edit.write();
      // The identifier may no longer name a task, so the lookup is checked before the write; the
      // edit is reported as changed either way.
      if (Task* task = plan.find_task(id)) task->archived = today;
      // Does nothing unless the task is a repeat template.
      plan.prune_series_occurrences(id, today);
      return EditResult::Changed;
    }
    case TaskAction::MoveToTrash:
      edit.write().trash_task(id, today);
      return EditResult::Changed;
    // Leaves without calling write(), so this path doesn't touch the plan.
    default:
      return EditResult::Unchanged;
  }
}

void edit_with_undo(WorkspaceApp& app, RecordId id, TaskAction action) {
  (void)apply_edit(app, [&](PlanEdit& edit) { return change_plan(edit, id, action); });
  // The trashed task stays in the details pane; a restored or archived one leaves the view.
  if (action != TaskAction::MoveToTrash) app.selected_task.reset();
}

}  // namespace

const char* task_action_label(TaskAction action) {
  switch (action) {
    case TaskAction::Restore:
      return bilingual("Восстановить", "Restore");
    case TaskAction::DeletePermanently:
      return bilingual("Удалить окончательно", "Delete permanently");
    case TaskAction::Open:
      return bilingual("Открыть", "Open");
    case TaskAction::OpenRepeatTemplate:
      return bilingual("Открыть шаблон повтора", "Open repeat template");
    case TaskAction::StartFocus:
      return bilingual("Начать фокус", "Start focus session");
    case TaskAction::MoveToArchive:
      return bilingual("В архив", "Move to archive");
    case TaskAction::MoveToTrash:
      return bilingual("В корзину", "Move to trash");
  }
  // Reached only by a value outside the enumeration, since each action has its own case above.
  return "";
}

const Task* open_repeat_template_target(const Plan& plan, const Task& task) {
  // Both fields are needed: a task with a series identifier but no series date opens no template.
  if (!task.series_id || !task.series_date) return nullptr;
  const Task* series = plan.find_task(*task.series_id);
  if (!series || !series->repeat_template || series->trashed || series->archived) return nullptr;
  // Points into `plan`, so it must not be kept across a change of that plan.
  return series;
}

std::vector<TaskAction> offered_task_actions(const Plan& plan, const Task& task) {
  std::vector<TaskAction> actions;
  // An open, unfinished ordinary task with the focus timer enabled gets Open, Start focus session,
  // Move to archive and Move to trash, in that order.
  for (TaskAction action : kMenuOrder)
    if (offered(plan, task, action)) actions.push_back(action);
  return actions;
}

void run_task_action(WorkspaceApp& app, const Task& task, TaskAction action) {
  switch (action) {
    case TaskAction::Restore:
    case TaskAction::MoveToArchive:
    case TaskAction::MoveToTrash:
      // Passes the identifier alone, so the edit works on the plan's current task and not on the
      // copy the menu was drawn from.
      edit_with_undo(app, task.id, action);
      break;
    case TaskAction::DeletePermanently:
      open_purge_confirmation(app, task.id);
      break;
    case TaskAction::Open:
      open_task_editor(app, task);
      break;
    case TaskAction::OpenRepeatTemplate:
      // The template is looked up again at this point, so one trashed or archived since the menu
      // was drawn opens nothing. The editor is given a copy rather than a reference into the plan.
      if (const Task* series = open_repeat_template_target(app.model, task)) open_task_editor(app, Task(*series));
      break;
    case TaskAction::StartFocus:
      app.timer_task = task.id;
      set_view(app, ViewKind::Timer);
      break;
  }
}

void task_context_actions(WorkspaceEdits& edits, Ui& ui, const Task& task) {
  const WorkspaceApp& app = edits.app();
  // Computed once, so that the widths are measured over the same items that are then drawn.
  const std::vector<TaskAction> actions = offered_task_actions(app.model, task);
  // Every item as wide as the widest, and as the menu.
  const Style& style = ui.style();
  // Starts at the menu's width and grows to the widest label plus its padding on both sides: with
  // 220 available, a label of 230 and a padding of 8 give 246. The huge wrap width keeps each
  // label on one line while it is measured.
  float width = ui.available_width();
  for (TaskAction action : actions)
    width = std::max(
        width, ui.layout(task_action_label(action), style.font(TextStyle::Button), 1e9f, TextBreak::Anywhere).size.x +
                   2 * style.spacing.button_padding.x);
  ButtonLabel left;
  left.left_aligned = true;
  for (TaskAction action : actions) {
    Button item = plain_button(task_action_label(action));
    item.min_size.x = width;
    if (add_button(ui, item, left).clicked) {
      edits.run_task_action(task, action);
      close_menu_and_popup(ui);
      // Stops drawing here, because the action may have changed the plan from which the remaining
      // items were derived.
      return;
    }
  }
}

void task_actions_menu_body(WorkspaceEdits& edits, Ui& ui, const Task& task, float captured_width) {
  // The two minimums together give the larger one: a 180-point button still gets a 220-point menu,
  // and a 300-point button gets 300. They come before the actions, which take their starting width
  // from the space available.
  ui.set_min_width(captured_width);
  ui.set_min_width(kPopupMinWidth);
  task_context_actions(edits, ui, task);
}

// Sets no minimum of its own, as there is no button to match: the available width and the labels
// decide.
void task_context_menu_body(WorkspaceEdits& edits, Ui& ui, const Task& task) { task_context_actions(edits, ui, task); }

}  // namespace planner::workspace
