/*
 * Puts the window's requests to the owner on worker threads, so a caller gets a pending job back
 * and collects the reply later. Each spawn function copies or moves what its request needs into
 * the job's closure, and owner errors are passed on as the job's error. The confirmed read is a
 * plain function that its spawner wraps, adding the sidebar summary when a plan came.
 */
#include "workspace/app/workspace_jobs.h"

#include <utility>

namespace planner::workspace {

// The returned OpeningLink and the worker share one stop flag, so dropping the first is seen by
// the second. Repaint and services are captured by copy because the caller's references may end
// before the job does.
OpeningLink spawn_open_job(const RepaintHandle& repaint, const JobServices& services) {
  StopOnDrop stop;
  auto job = spawn_job<WorkerLink>(services.start_thread, repaint, [repaint, services, flag = stop.shared()] {
    return open_workspace_link(repaint, services.open_owner, services.start_thread, StopOnDrop(flag));
  });
  return OpeningLink{std::move(job), std::move(stop)};
}

PendingJob<SaveOutcome> spawn_save_job(const RepaintHandle& repaint, const ThreadStarter& start_thread, Plan plan,
                                       SharedOwner owner, Marker base) {
  return spawn_job<SaveOutcome>(start_thread, repaint,
                                [plan = std::move(plan), owner = std::move(owner), base]() -> JobReply<SaveOutcome> {
                                  auto saved = owner->save_snapshot(base, plan);
                                  if (!saved.ok()) return err(std::move(saved).error());
                                  return SaveOutcome(SaveConfirmed{std::move(saved).value()});
                                });
}

JobReply<ConfirmedRead> read_confirmed(const OwnerChannel& owner, const Marker& known, bool force) {
  auto status = owner.sync_status();
  if (!status.ok()) return err(std::move(status).error());
  // The status's marker is the owner's current one: an unchanged plan is not downloaded.
  if (!force && status->marker == known)
    return ConfirmedRead{std::move(status).value().value, std::nullopt, std::nullopt};
  // This is a second request after the status, so the plan carries its own marker, which can be
  // newer than the status's if the owner changed in between.
  auto plan = owner.desktop();
  if (!plan.ok()) return err(std::move(plan).error());
  return ConfirmedRead{std::move(status).value().value, std::move(plan).value(), std::nullopt};
}

PendingJob<ConfirmedRead> spawn_read_confirmed_job(const RepaintHandle& repaint, const ThreadStarter& start_thread,
                                                   SharedOwner owner, Marker known, bool force, Date today) {
  return spawn_job<ConfirmedRead>(start_thread, repaint,
                                  [owner = std::move(owner), known, force, today]() -> JobReply<ConfirmedRead> {
                                    // The day is fixed when the job is spawned, so a job that
                                    // finishes after midnight still summarizes for the day the
                                    // caller asked about.
                                    auto read = read_confirmed(*owner, known, force);
                                    // Built here, the window's first frame with the plan
                                    // does not pass over every task for the sidebar.
                                    if (read.ok() && read->plan)
                                      read->sidebar = summarize_for_sidebar(read->plan->value.tasks, today);
                                    return read;
                                  });
}

}  // namespace planner::workspace
