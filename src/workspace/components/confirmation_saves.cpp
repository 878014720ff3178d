/*
 * Ties the two confirmations, permanent deletion and restore, to the version of the plan they were
 * opened on. Opening records a base: the confirmed marker with a copy of the task or of the whole
 * plan. As the confirmed plan moves on, the base follows it if the content is unchanged, or is
 * moved explicitly once the user has seen the new version. A late verdict then settles the pending
 * save, and only a stored one closes the confirmation.
 */
#include "workspace/components/confirmation_saves.h"

#include <utility>

#include "workspace/app/draft_base.h"

namespace planner::workspace {

namespace {

// Returns a copy, so the base keeps its content when the plan changes; a task that is gone gives
// an empty optional.
std::optional<Task> stored_task(const Plan& plan, RecordId id) {
  const Task* task = plan.find_task(id);
  return task ? std::optional<Task>(*task) : std::nullopt;
}

}  // namespace

// A deletion is held once the task is absent, whoever removed it.
bool plan_holds(const Plan& plan, const PurgedTask& purged) { return plan.find_task(purged.task) == nullptr; }

bool plan_holds(const Plan& plan, const RestoredPlan& restored) { return plan == restored.plan; }

void open_purge_confirmation(WorkspaceApp& app, RecordId task) {
  app.purge_candidate = task;
  // Assigning a whole new PurgeSave also drops an unsettled save left from an earlier
  // confirmation.
  app.purge_save = PurgeSave{{confirmed_marker(app), stored_task(app.model, task), std::nullopt}, std::nullopt};
}

void open_restore_confirmation(WorkspaceApp& app, Plan backup) {
  app.restore_candidate = std::move(backup);
  app.restore_save = RestoreSave{{confirmed_marker(app), app.model, std::nullopt}, std::nullopt};
}

void follow_confirmed_confirmations(WorkspaceApp& app) {
  if (!app.link) return;
  const Plan& confirmed = confirmed_plan(app);
  // find_task gives null for a task that has gone, and that null is passed on as the current
  // content.
  if (app.purge_candidate)
    follow_when_unchanged(app.purge_save.base, confirmed_marker(app), confirmed.find_task(*app.purge_candidate));
  if (app.restore_candidate) follow_when_unchanged(app.restore_save.base, confirmed_marker(app), &confirmed);
}

PlanChangedBanner purge_banner(const WorkspaceApp& app) {
  // With no deletion open, 0 stands in for the id.
  const RecordId id = app.purge_candidate.value_or(0);
  return task_banner(app.purge_save.base.marker, confirmed_marker(app), id,
                     [&] { return kept_task_copy(app, app.banner_task_cache, id); });
}

PlanChangedBanner restore_banner(const WorkspaceApp& app) {
  return task_banner(app.restore_save.base.marker, confirmed_marker(app), 0, [] { return nullptr; });
}

void base_purge_on_shown_version(WorkspaceApp& app) {
  if (!app.link || !app.purge_candidate) return;
  base_on_shown(app.purge_save.base, confirmed_marker(app), stored_task(confirmed_plan(app), *app.purge_candidate));
}

void base_restore_on_shown_version(WorkspaceApp& app) {
  if (!app.link) return;
  base_on_shown(app.restore_save.base, confirmed_marker(app), std::optional<Plan>(confirmed_plan(app)));
}

void restart_focus_timer_after_restore(WorkspaceApp& app, const TimerSettings& restored) {
  app.focus_deadline.reset();
  app.focus_timer.reset(restored);
  app.timer_task.reset();
}

std::optional<SaveFate> settle_purge_confirmation(WorkspaceApp& app, const SaveVerdict& verdict) {
  if (!app.purge_candidate) return std::nullopt;
  // Empty when the verdict does not settle this save; the confirmation then stays as it is.
  const auto settled = take_settled(app.purge_save.unsettled, verdict);
  if (!settled) return std::nullopt;
  if (settled->fate == SaveFate::Stored) app.purge_candidate.reset();
  return settled->fate;
}

std::optional<SaveFate> settle_restore_confirmation(WorkspaceApp& app, const SaveVerdict& verdict) {
  if (!app.restore_candidate) return std::nullopt;
  const auto settled = take_settled(app.restore_save.unsettled, verdict);
  if (!settled) return std::nullopt;
  if (settled->fate == SaveFate::Stored) {
    app.restore_candidate.reset();
    // restore_candidate is already reset, so the timer settings come from the plan recorded with
    // the settled save.
    restart_focus_timer_after_restore(app, settled->save.record.plan.timer);
  }
  return settled->fate;
}

}  // namespace planner::workspace
