/*
 * Draws the menu of one project and carries out the deletion it offers. The menu reads the visible
 * plan, hands each action to WorkspaceEdits and closes itself after a click. Emptiness is worked
 * out again from the plan on every draw, so the delete button follows tasks and subprojects as
 * they come and go.
 */
#include "workspace/components/project_menu.h"

#include <algorithm>

#include "model/language.h"
#include "workspace/app/set_view.h"
#include "workspace/components/name_dialog_openers.h"
#include "workspace/components/plan_edit.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/list_edits.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/gated_controls.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

bool project_is_empty(const Plan& plan, RecordId project) {
  const bool has_child = std::any_of(plan.projects.begin(), plan.projects.end(),
                                     [&](const Project& other) { return other.parent == project; });
  const bool has_task =
      std::any_of(plan.tasks.begin(), plan.tasks.end(), [&](const Task& task) { return task.project == project; });
  return !has_child && !has_task;
}

void delete_empty_project(WorkspaceApp& app, RecordId project) {
  const Project* found = app.model.find_project(project);
  if (found == nullptr) return;
  // Read before the edit, because the removal can leave `found` pointing at an erased or shifted
  // element.
  const std::optional<RecordId> parent = found->parent;
  const bool removed = apply_edit(app, [&](PlanEdit& edit) {
                         remove_project_by_id(edit.write().projects, project);
                         return EditResult::Changed;
                       }).has_value();
  // The view moves only if the edit went through and the deleted project was the one on screen;
  // otherwise it stays where it is.
  if (removed && app.view == View::project_view(project))
    set_view(app, parent ? View::project_view(*parent) : View(ViewKind::Today));
}

void show_project_editor(WorkspaceEdits& edits, Ui& ui, RecordId project) {
  const WorkspaceApp& app = edits.app();
  const Project* found = app.model.find_project(project);
  if (found == nullptr) return;
  if (add_button(ui, plain_button(bilingual("Редактировать проект", "Edit project"))).clicked) {
    edits.open_project_name_dialog(*found);
    close_menu_and_popup(ui);
  }
  if (add_button(ui, plain_button(bilingual("+ Подпроект", "+ Subproject"))).clicked) {
    edits.open_subproject_name_dialog(project);
    close_menu_and_popup(ui);
  }
  const bool empty = project_is_empty(app.model, project);
  // Declared outside the callback so that the tooltip and the click check below can still read it.
  Response remove;
  gated_scope(ui, empty, [&](Ui& scope) {
    remove = add_button(scope, plain_button(bilingual("Удалить пустой проект", "Delete empty project")));
  });
  disabled_hover_text_tooltip(ui, remove,
                              bilingual("В проекте есть задачи, события или подпроекты.",
                                        "This project contains tasks, events, or subprojects."));
  // This is where emptiness is enforced: delete_empty_project removes the project it is given
  // without looking for tasks or subprojects.
  if (empty && remove.clicked) {
    edits.delete_empty_project(project);
    close_menu_and_popup(ui);
  }
}

}  // namespace planner::workspace
