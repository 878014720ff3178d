/*
 * Holds one earlier copy of the plan in the application state and puts it back on request. An edit
 * hands the copy over before it changes the plan; undo takes the copy out, so a second undo in a
 * row finds none, makes it the visible plan and submits it like any other edit.
 */
#include "workspace/components/undo.h"

#include <utility>

#include "model/language.h"
#include "workspace/app/set_view.h"
#include "workspace/components/edit_submission.h"

namespace planner::workspace {

namespace {

void dismiss_archive_notice(WorkspaceApp& app) {
  if (app.notice && *app.notice == archive_notice_text()) app.notice.reset();
}

// Where undo goes from a Project view whose project the snapshot does not have.
View view_after_undo(const WorkspaceApp& app, const Plan& snapshot) {
  // The project is looked up in the plan about to be replaced, since the snapshot lacks it; only
  // the parent has to exist in both.
  const Project* current = app.model.find_project(app.view.project());
  if (current && current->parent && snapshot.find_project(*current->parent))
    return View::project_view(*current->parent);
  return ViewKind::Today;
}

}  // namespace

const char* archive_notice_text() { return bilingual("Задача перемещена в архив", "Task moved to archive"); }

void set_undo_snapshot(WorkspaceApp& app, KeptPlan model) {
  app.undo = std::move(model);
  app.undo_fresh = true;
  dismiss_archive_notice(app);
}

bool differs_only_in_device_settings(const Plan& a, Plan& b) {
  // Only the settings are set aside, not the whole plan.
  Plan b_settings;
  b_settings.copy_device_settings(b);
  b.copy_device_settings(a);
  const bool same = b == a;
  b.copy_device_settings(b_settings);
  return same;
}

void undo_last_change(WorkspaceApp& app) {
  if (!app.undo) return;
  Plan snapshot = take_kept_plan(std::exchange(app.undo, nullptr));
  app.undo_fresh = false;
  // Must run before the plan is replaced, because the project's parent can be read only while the
  // project is still there.
  if (app.view.kind() == ViewKind::Project && !snapshot.find_project(app.view.project()))
    set_view(app, view_after_undo(app, snapshot));
  set_confirmed_aside(app);
  app.model.replace_with(std::move(snapshot));
  visible_model_changed(app);
  const std::optional<Marker> base = app.link ? app.link->undo_base : std::nullopt;
  (void)submit_desktop_edit(app, base);
}

}  // namespace planner::workspace
