/*
 * Sets up the link to the owner and runs the loop that watches it. Opening asks for the plan, then
 * the status, and hands the pair of marker and generation to the events thread as its starting
 * point. The thread compares each answer with the last pair it reported and sends differences
 * through the channel, whose receiving end the link holds. The stop flag is shared by the link,
 * the opener and the thread.
 */
#include "workspace/app/worker_link.h"

#include <chrono>
#include <thread>
#include <utility>

namespace planner::workspace {

WorkerLink::WorkerLink(Versioned<Plan> confirmed_plan, SyncStatus status, Receiver<WorkspaceEvent> event_receiver,
                       SharedOwner owner, StopOnDrop stop_flag, RepaintHandle repaint_handle)
    : stop(std::move(stop_flag)),
      confirmed{confirmed_plan.marker, keep_plan(std::move(confirmed_plan.value))},
      sync_status(std::move(status)),
      events(std::move(event_receiver)),
      client(std::move(owner)),
      repaint(std::move(repaint_handle)) {}

Result<WorkerLink, LocalError> open_workspace_link(const RepaintHandle& repaint, const OwnerOpener& open_owner,
                                                   const ThreadStarter& start_thread, StopOnDrop stop) {
  // The owner's channel starts no owner once the link is being dropped.
  auto owner = open_owner(stop.shared());
  if (!owner.ok()) return err(std::move(owner).error());
  auto plan = (*owner)->desktop();
  if (!plan.ok()) return err(std::move(plan).error());
  auto status = (*owner)->sync_status();
  if (!status.ok()) return err(std::move(status).error());

  auto [sender, receiver] = make_channel<WorkspaceEvent>();
  // Taken from the very replies the link is built from, so a change made before the thread's first
  // wait still differs from this pair and is reported.
  const Changes known{plan->marker, status->value.generation};
  // The thread gets its own copies of the owner, flag and sender, so it does not depend on the
  // link, which may be moved or dropped while it runs.
  auto started = start_thread("workspace-events", [owner = *owner, flag = stop.shared(), repaint, sender, known] {
    run_workspace_events(owner, flag, repaint, sender, known);
  });
  if (!started.ok()) return err(LocalError::unavailable(started.error().text()));
  return WorkerLink(std::move(plan).value(), std::move(status).value().value, std::move(receiver),
                    std::move(owner).value(), std::move(stop), repaint);
}

namespace {

// Sleeps for `pause`, returning early once `stop` is set, so that a dropped link's thread
// ends promptly.
void pause_unless_stopped(const StopFlag& stop, std::chrono::milliseconds pause) {
  // A set flag is noticed after about one step, 20 ms, rather than after the full pause; a
  // one-second pause takes 50 steps.
  constexpr std::chrono::milliseconds kStep{20};
  for (auto slept = std::chrono::milliseconds::zero(); slept < pause && !stop->load(); slept += kStep)
    std::this_thread::sleep_for(kStep);
}

}  // namespace

void run_workspace_events(SharedOwner owner, StopFlag stop, RepaintHandle repaint, Sender<WorkspaceEvent> events,
                          Changes known) {
  bool failing = false;
  while (!stop->load()) {
    auto reply = owner->wait(known);
    // The wait may have blocked for long, so the flag is checked again before anything is
    // reported.
    if (stop->load()) return;
    WorkspaceEvent event;
    if (!reply.ok()) {
      event = WaitFailed{reply.error().display()};
      // Makes the next good answer count as news even if the pair is unchanged, so the window
      // learns that the owner is back.
      failing = true;
    } else {
      const Changes now{reply->marker, reply->value};
      // The owner's time limit passed with nothing new: wait again, quietly.
      if (now == known && !failing) continue;
      known = now;
      failing = false;
      event = Changed{now};
    }
    if (!events.send(std::move(event))) return;
    // Asked for after the send, so the event is already in the channel when the window wakes to
    // draw.
    repaint.request_repaint();
    if (failing) pause_unless_stopped(stop, std::chrono::seconds(1));
  }
}

void request_confirmed_read(WorkerLink& link) { link.read_due = Clock::now(); }

}  // namespace planner::workspace
