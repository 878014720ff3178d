#pragma once
// The window's live link to the profile's owner: the confirmed snapshot, the synchronisation
// status, the running jobs, and the "workspace-events" thread that keeps a Wait request open
// and reports every change of the owner's state. Only the main thread touches a link once
// it is made; dropping it stops the events thread, and neither that thread nor a job on the
// link's owner channel starts an owner after that.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/thread_start.h"
#include "protocol/request.h"
#include "workspace/app/channel.h"
#include "workspace/app/job_replies.h"
#include "workspace/app/kept_plan.h"
#include "workspace/app/owner_opener.h"
#include "workspace/app/pending_job.h"

namespace planner::workspace {

// One message of the events thread.
struct Changed {
  Changes changes;  // the owner's plan marker and synchronisation generation
};
struct WaitFailed {
  std::string text;  // the error's display text
};
using WorkspaceEvent = std::variant<Changed, WaitFailed>;

enum class SaveState {
  Idle,
  OutcomeUnknown,  // a save's answer is awaited after the short wait
  Reading,         // the answer came; the next confirmed read settles it
};

struct ReadJob {
  PendingJob<ConfirmedRead> job;
  bool stale = false;  // its answer may predate a save: dropped and read again
};

// Owns the link's stop flag and sets it on destruction (and before a link is replaced), so
// that the events thread stops before anything else of the link is released.
class StopOnDrop {
 public:
  StopOnDrop() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
  // Shares `flag` with whoever else holds it; the first of them to go sets it.
  explicit StopOnDrop(StopFlag flag) : flag_(std::move(flag)) {}
  StopOnDrop(StopOnDrop&&) noexcept = default;
  StopOnDrop& operator=(StopOnDrop&& other) noexcept {
    if (this != &other) {
      set();
      flag_ = std::move(other.flag_);
    }
    return *this;
  }
  ~StopOnDrop() { set(); }

  void set() const {
    if (flag_) flag_->store(true);
  }
  // Lets go of the flag without setting it: another holder (the link that arrived) keeps it.
  void release() { flag_.reset(); }
  const StopFlag& shared() const { return flag_; }

 private:
  StopFlag flag_;
};

// The owner's last confirmed snapshot: its marker, and its plan while the window shows
// another one (an edit under way, a save left without an answer). While the window shows
// exactly the confirmed plan, that plan is kept once, as the one shown (confirmed_plan in
// app/workspace_app.h): a plan of 100,000 tasks is not held twice.
struct ConfirmedSnapshot {
  Marker marker;
  // Absent while the plan shown is the confirmed one.
  KeptPlan aside;
};

struct WorkerLink {
  // First, so that a move assignment sets the old link's flag before it replaces anything.
  StopOnDrop stop;
  ConfirmedSnapshot confirmed;
  // Marker of the snapshot the last confirmed desktop save produced, while an undo
  // snapshot exists.
  std::optional<Marker> undo_base;
  SyncStatus sync_status;
  Receiver<WorkspaceEvent> events;
  std::optional<ReadJob> read_job;
  std::optional<PendingJob<SaveOutcome>> action_job;
  // The job in `action_job` is a desktop save's; the others are the settings page's.
  bool action_saves = false;
  // The job in `action_job` settles an archived pair: the owner may replace the plan, so
  // edits stay held after its answer until the plan is read again.
  bool action_resolves = false;
  SharedOwner client;
  std::optional<Clock::time_point> read_due;
  RepaintHandle repaint;
  SaveState save_state = SaveState::Idle;

  WorkerLink(Versioned<Plan> confirmed_plan, SyncStatus status, Receiver<WorkspaceEvent> event_receiver,
             SharedOwner owner, StopOnDrop stop_flag, RepaintHandle repaint_handle);
  WorkerLink(WorkerLink&&) noexcept = default;
  WorkerLink& operator=(WorkerLink&&) noexcept = default;
  // Sets the stop flag first. The program never joins the threads (the window must not wait
  // for the owner); tests await them through the thread starter they give.
  ~WorkerLink() { stop.set(); }

  // What the link holds: its confirmed marker and status generation.
  Changes known() const { return Changes{confirmed.marker, sync_status.generation}; }
};

// Connects to the owner (opening the profile and starting an owner when none answers),
// reads its plan and synchronisation status and starts the "workspace-events" thread.
// Blocks for several requests: run only on a worker thread. `stop` becomes the link's stop
// flag: once another holder of it sets it, the channel starts no owner and the events
// thread ends. Errors: the opener's, the requests' (partial results dropped); Unavailable
// with the system's text when the events thread cannot start.
Result<WorkerLink, LocalError> open_workspace_link(const RepaintHandle& repaint, const OwnerOpener& open_owner,
                                                   const ThreadStarter& start_thread, StopOnDrop stop = StopOnDrop());

// The body of the "workspace-events" thread: Wait after Wait, reporting Changed when the
// owner's marker or generation moved (or it answered again after a failure) and WaitFailed
// for a failed Wait (then retrying after a second); ends when `stop` is set (at the latest
// when the Wait under way returns) or the receiver is gone.
void run_workspace_events(SharedOwner owner, StopFlag stop, RepaintHandle repaint, Sender<WorkspaceEvent> events,
                          Changes known);

// Asks for a read of the confirmed workspace as soon as no job runs.
void request_confirmed_read(WorkerLink& link);

}  // namespace planner::workspace
