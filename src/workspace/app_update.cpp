#include "workspace/app_update.h"

#include <chrono>
#include <utility>

#include "workspace/app/plan_retirement.h"
#include "workspace/app/status_texts.h"
#include "workspace/components/edit_submission.h"
#include "workspace/components/focus_sessions.h"
#include "workspace/components/open_drafts.h"
#include "workspace/connecting_screen.h"
#include "workspace/frame/app_frame.h"
#include "workspace/widgets/keyboard_focus.h"

namespace planner::workspace {

namespace {

constexpr auto kRetryDelay = std::chrono::seconds(1);
constexpr auto kReadFailureDelay = std::chrono::seconds(1);
constexpr auto kStatusLineDelay = std::chrono::milliseconds(100);

bool exists_task(const Plan& plan, const std::optional<RecordId>& id) { return id && plan.find_task(*id) != nullptr; }

// Step 1. True when connected (or without a connection to make).
bool update_first_connection(WorkspaceApp& app, GuiContext& context) {
  const Clock::time_point now = context.frame_time();
  if (std::holds_alternative<OpenJobNone>(app.open_job)) return true;

  bool retry = false;
  if (auto* running = std::get_if<OpeningLink>(&app.open_job)) {
    auto reply = recv_job_reply(running->job, Clock::duration::zero());
    if (reply.ok() && reply->has_value()) {
      WorkerLink& arrived = **reply;
      running->stop.release();
      take_link(app, std::move(arrived));
      app.focus_timer.reset(app.model.timer);
      app.open_job = OpenJobNone{};
      app.load_text.reset();
      context.request_repaint();
      return true;
    }
    if (!reply.ok()) {
      app.load_text = reply.error().display();
      app.open_job = OpenJobWaiting{now + kRetryDelay};
      context.request_repaint_after(kRetryDelay);
    }
  } else if (const auto* waiting = std::get_if<OpenJobWaiting>(&app.open_job)) {
    if (now >= waiting->retry_at) {
      retry = true;
    } else {
      context.request_repaint_after(waiting->retry_at - now);
    }
  }

  const bool waiting_to_retry = std::holds_alternative<OpenJobWaiting>(app.open_job);
  if (show_connecting_screen(connecting_screen(app.load_text, waiting_to_retry))) retry = true;
  if (retry) app.open_job = spawn_open_job(context.repaint_handle(), app.services);
  return false;
}

// Step 2.
void take_action_reply(WorkspaceApp& app, WorkerLink& link, Clock::time_point now) {
  if (!link.action_job) return;
  auto reply = recv_job_reply(*link.action_job, Clock::duration::zero());
  if (reply.ok() && !reply->has_value()) return;
  link.action_job.reset();
  const bool resolved = std::exchange(link.action_resolves, false);
  link.action_saves = false;
  const SaveConfirmed* saved = reply.ok() ? std::get_if<SaveConfirmed>(&**reply) : nullptr;
  const bool confirmed = saved != nullptr;
  const bool unknown = !reply.ok() && reply.error().kind() == LocalError::Kind::UnknownOutcome;
  // An answer that says nothing leaves the drafts' unanswered save to the read it forces.
  (void)settle_unsettled_saves(app, confirmed ? SaveVerdict::confirmed(saved->saved)
                                    : unknown ? SaveVerdict::unknown()
                                              : SaveVerdict::failed());
  // A confirmed save can be undone as one confirmed in time can, on the plan it made. A
  // read cannot tell whether its plan holds other changes after the save: no undo then.
  KeptPlan undo = std::exchange(app.unsettled_undo, nullptr);
  if (confirmed && undo) {
    app.undo = std::move(undo);
    link.undo_base = saved->saved.marker;
  }
  take_focus_sessions_answer(app, confirmed, unknown);
  if (!unknown && link.save_state == SaveState::OutcomeUnknown) link.save_state = SaveState::Reading;
  // A pair settled (or perhaps settled) at the owner holds edits until the forced read
  // brings the plan it chose; one the owner refused changed nothing and holds nothing.
  if (resolved && reply.ok()) link.save_state = SaveState::Reading;
  if (resolved && unknown) link.save_state = SaveState::OutcomeUnknown;
  app.notice = reply.ok() ? save_outcome_notice(**reply) : save_outcome_notice(reply.error());
  if (link.read_job) link.read_job->stale = true;
  link.read_due = now;
  // A confirmed save's plan is not taken from here: the next confirmed read brings it.
}

// Step 3.
void take_change_events(WorkspaceApp& app, WorkerLink& link, Clock::time_point now) {
  std::optional<WorkspaceEvent> event;
  while (link.events.try_receive(event) == ReceiveStatus::Value) {
    if (const auto* changed = std::get_if<Changed>(&*event)) {
      // The window's own state coming back needs no read.
      if (changed->changes != link.known()) link.read_due = now;
    } else {
      app.notice = std::get<WaitFailed>(*event).text;
      link.read_due = now;
    }
  }
}

void adopt_snapshot(WorkspaceApp& app, WorkerLink& link, Versioned<Plan> snapshot, GuiContext& context) {
  // The plan of the save that the undo snapshot was taken for keeps it.
  if (link.undo_base != snapshot.marker) {
    link.undo_base.reset();
    retire_kept_plan(app.services.start_thread, std::exchange(app.undo, nullptr));
  }
  adopt_confirmed_snapshot_whole(app, std::move(snapshot));
  if (!exists_task(app.model, app.selected_task)) app.selected_task.reset();
  if (!exists_task(app.model, app.timer_task)) app.timer_task.reset();
  if (app.habits.selected && app.model.find_habit(*app.habits.selected) == nullptr) app.habits.selected.reset();
  context.request_repaint();
}

// Step 4.
void take_read_reply(WorkspaceApp& app, WorkerLink& link, GuiContext& context, Clock::time_point now) {
  if (!link.read_job) return;
  auto reply = recv_job_reply(link.read_job->job, Clock::duration::zero());
  if (reply.ok() && !reply->has_value()) return;
  const bool stale = link.read_job->stale;
  link.read_job.reset();
  if (stale) {
    link.read_due = now;
    return;
  }
  if (!reply.ok()) {
    app.notice = reply.error().display();
    link.read_due = now + kReadFailureDelay;
    return;
  }
  ConfirmedRead& read = **reply;
  link.sync_status = std::move(read.sync_status);
  link.save_state = SaveState::Idle;
  const bool moved = read.plan && read.plan->marker != link.confirmed.marker;
  if (moved) {
    adopt_snapshot(app, link, std::move(*read.plan), context);
    if (read.sidebar) keep_sidebar_summary(app, std::move(*read.sidebar));
  }
  // A forced read of the plan already held brings a copy of it, let go of off this thread.
  if (read.plan && !moved) retire_plan(app.services.start_thread, std::move(read.plan->value));
  // The plan read tells a save whose answer was lost whether it was stored.
  if (settle_unsettled_saves(app, SaveVerdict::read(link.confirmed.marker, confirmed_plan(app))))
    app.notice = save_confirmed_notice();
  if (moved) follow_confirmed_plan(app);
}

// Step 5.
void start_due_read(WorkspaceApp& app, WorkerLink& link, GuiContext& context, Clock::time_point now) {
  if (link.action_job || link.read_job || !link.read_due) return;
  if (*link.read_due > now) {
    context.request_repaint_after(*link.read_due - now);
    return;
  }
  link.read_due.reset();
  const bool force = link.save_state != SaveState::Idle;
  link.read_job = ReadJob{spawn_read_confirmed_job(context.repaint_handle(), app.services.start_thread, link.client,
                                                   link.confirmed.marker, force, app.today),
                          false};
  context.request_repaint_after(kStatusLineDelay);
}

}  // namespace

bool update_workspace_results(WorkspaceApp& app, GuiContext& context) {
  if (!update_first_connection(app, context)) return false;
  if (!app.link) return true;
  const Clock::time_point now = context.frame_time();
  WorkerLink& link = *app.link;
  take_action_reply(app, link, now);
  take_change_events(app, link, now);
  take_read_reply(app, link, context, now);
  start_due_read(app, link, context, now);
  return true;
}

void app_update(WorkspaceApp& app, GuiContext& context) {
  // A snapshot is taken and its change submitted within one frame: a snapshot whose action
  // then changed nothing must not pass for the snapshot of a later change (components/undo.h).
  app.undo_fresh = false;
  app.ui.begin_frame();
  take_focus_keys(app.ui, context.input());
  if (update_workspace_results(app, context)) run_frame(app, context);
  hold_typing_for_focus_request(app.ui, context);
  if (app.ui.frame_requested()) context.request_repaint();
}

}  // namespace planner::workspace
