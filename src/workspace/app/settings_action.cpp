/*
 * Turns a settings action into one request to the owner and the reply into a SaveOutcome or an
 * error. start_settings_action marks a running read stale and puts the job into the link's action
 * slot; the job's thread then runs execute_settings_action, which picks the helper for the
 * action's kind. The action is moved all the way down, so the helpers may take its strings.
 */
#include "workspace/app/settings_action.h"

#include <utility>

#include "profile/profile_loading.h"

namespace planner::workspace {

namespace {

JobReply<SaveOutcome> resolve_pair(const OwnerChannel& owner, SettingsAction::Resolve& choice) {
  // PairChoice takes the index before the pair id, unlike the action's own fields, so the order
  // here matters.
  auto resolved =
      owner.resolve(PairChoice{std::move(choice.origin), choice.index, std::move(choice.pair_id), choice.resolution});
  if (!resolved.ok()) return err(std::move(resolved).error());
  return SaveOutcome(VersionChoiceSaved{});
}

JobReply<SaveOutcome> sync_now(const OwnerChannel& owner) {
  auto requested = owner.sync_now();
  if (!requested.ok()) return err(std::move(requested).error());
  return SaveOutcome(SyncRequested{});
}

JobReply<SaveOutcome> export_pair(const OwnerChannel& owner, SettingsAction::ExportPair& copy) {
  auto side = owner.copy(PairChoice{std::move(copy.origin), copy.index, std::move(copy.pair_id), copy.resolution});
  if (!side.ok()) {
    // The pair moved or vanished since the window listed it: the refreshed list says so.
    if (side.error().kind() == LocalError::Kind::Conflict) return SaveOutcome(SavedPairChanged{});
    return err(std::move(side).error());
  }
  // Never into the profile the owner serves: a file there would be the owner's, written
  // behind its back.
  auto written = write_plan_copy(copy.path, side->value, owner.profile_identity());
  if (!written.ok()) return err(LocalError::storage(written.error().display()));
  return SaveOutcome(PlanCopySaved{});
}

}  // namespace

JobReply<SaveOutcome> execute_settings_action(const OwnerChannel& owner, SettingsAction action) {
  if (auto* choice = std::get_if<SettingsAction::Resolve>(&action.kind)) return resolve_pair(owner, *choice);
  if (auto* copy = std::get_if<SettingsAction::ExportPair>(&action.kind)) return export_pair(owner, *copy);
  // Only SyncNow is left at this point; a new kind of action would also end up here unless it gets
  // its own branch above.
  return sync_now(owner);
}

PendingJob<SaveOutcome> spawn_settings_action_job(const RepaintHandle& repaint, const ThreadStarter& start_thread,
                                                  SharedOwner owner, SettingsAction action) {
  // The lambda is mutable so that it can move its action out, which makes it good for one run
  // only.
  return spawn_job<SaveOutcome>(start_thread, repaint,
                                [owner = std::move(owner), action = std::move(action)]() mutable {
                                  return execute_settings_action(*owner, std::move(action));
                                });
}

bool settings_actions_enabled(const WorkerLink& link) { return !link.action_job && link.save_state == SaveState::Idle; }

void start_settings_action(WorkerLink& link, const ThreadStarter& start_thread, SettingsAction action) {
  if (link.read_job) link.read_job->stale = true;
  // With action_saves false, a status line that waits only for saves ignores this job. The kind is
  // noted before the action is moved into the job.
  link.action_saves = false;
  link.action_resolves = std::holds_alternative<SettingsAction::Resolve>(action.kind);
  link.action_job = spawn_settings_action_job(link.repaint, start_thread, link.client, std::move(action));
  link.repaint.request_repaint();
}

}  // namespace planner::workspace
