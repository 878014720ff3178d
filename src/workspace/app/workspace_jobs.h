#pragma once
// The window's jobs at the owner: opening the link, saving an edited plan, and reading the
// confirmed workspace. Each runs on its own "workspace-io" thread (app/pending_job.h).

#include <chrono>

#include "workspace/app/job_replies.h"
#include "workspace/app/owner_opener.h"
#include "workspace/app/pending_job.h"
#include "workspace/app/worker_link.h"

namespace planner::workspace {

// Where the jobs come from: how the owner is reached and how threads start. Tests replace
// them; the program uses the defaults.
struct JobServices {
  OwnerOpener open_owner = default_owner_opener();
  ThreadStarter start_thread = default_thread_starter();
  // How long a save waits for the owner's answer before it is left pending. Tests on a
  // loaded machine raise it where they check what follows a confirmed save.
  std::chrono::milliseconds save_wait{100};
};

// A running open_workspace_link job and the stop flag its owner channel was given: a job
// dropped before its link is taken (the window went away, or a retry replaced it) starts
// no owner from then on. Taking the link releases the flag to it.
struct OpeningLink {
  PendingJob<WorkerLink> job;
  StopOnDrop stop;
};

// open_workspace_link on a worker thread.
OpeningLink spawn_open_job(const RepaintHandle& repaint, const JobServices& services);

// SaveSnapshot of `plan` based on `base`: SaveConfirmed with the saved plan, or the owner's
// error (Conflict for a stale base).
PendingJob<SaveOutcome> spawn_save_job(const RepaintHandle& repaint, const ThreadStarter& start_thread, Plan plan,
                                       SharedOwner owner, Marker base);

// The synchronisation status, then (only when the owner's marker differs from `known`, or
// `force` is set) the owner's plan and its sidebar summary on `today`. Errors: either
// request's.
PendingJob<ConfirmedRead> spawn_read_confirmed_job(const RepaintHandle& repaint, const ThreadStarter& start_thread,
                                                   SharedOwner owner, Marker known, bool force, Date today);

// The read job's body, run on the calling thread.
JobReply<ConfirmedRead> read_confirmed(const OwnerChannel& owner, const Marker& known, bool force);

}  // namespace planner::workspace
