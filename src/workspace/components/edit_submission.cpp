#include "workspace/components/edit_submission.h"

#include <chrono>
#include <utility>
#include <variant>

#include "model/language.h"
#include "workspace/app/workspace_jobs.h"
#include "workspace/components/open_drafts.h"
#include "workspace/components/undo.h"

namespace planner::workspace {

namespace {

const char* dropped_edit_text() {
  return bilingual("Изменение не сохранено: предыдущая запись ещё не подтверждена.",
                   "Change not saved: the previous save is not confirmed yet.");
}

// The change is no longer shown: its fate is open, or it failed.
void show_confirmed_instead(WorkspaceApp& app, WorkerLink& link) {
  app.undo.reset();
  show_confirmed_plan(app);
  app.undo_fresh = false;
  link.undo_base.reset();
}

// The refused or failed save: its text is the notice and the owner's state is read at once.
// A save whose fate is unknown is left to that read.
SubmitOutcome not_saved(WorkspaceApp& app, WorkerLink& link, const LocalError& error) {
  const bool unknown = error.kind() == LocalError::Kind::UnknownOutcome;
  if (unknown) link.save_state = SaveState::OutcomeUnknown;
  link.read_due = Clock::now();
  app.notice = error.display();
  link.repaint.request_repaint();
  show_confirmed_instead(app, link);
  return unknown ? SubmitOutcome::unknown() : SubmitOutcome::not_saved();
}

SubmitOutcome adopt_saved(WorkspaceApp& app, WorkerLink& link, Versioned<Plan> saved) {
  // A saved change that took no snapshot of its own must not be taken back by an older one.
  const bool fresh = std::exchange(app.undo_fresh, false);
  if (app.undo && !fresh && !differs_only_in_device_settings(confirmed_plan(app), saved.value)) app.undo.reset();
  link.undo_base = app.undo ? std::optional<Marker>(saved.marker) : std::nullopt;
  adopt_confirmed_snapshot(app, std::move(saved));
  follow_confirmed_plan(app);
  return SubmitOutcome::saved();
}

}  // namespace

SubmitOutcome submit_desktop_edit(WorkspaceApp& app, std::optional<Marker> base, EditSource source) {
  // Whatever the outcome, the plan shown next differs from the one the day plan and the
  // lists were built on.
  visible_model_changed(app);
  if (!app.link) {
    const bool readable_screenshot = !app.load_text && std::holds_alternative<OpenJobNone>(app.open_job);
    return readable_screenshot ? SubmitOutcome::saved() : SubmitOutcome::not_saved();
  }
  WorkerLink& link = *app.link;

  if (link.action_job || link.save_state != SaveState::Idle) {
    // One save in flight at a time: an edit made on top of an unsettled one is dropped.
    show_confirmed_instead(app, link);
    if (source == EditSource::User) app.notice = dropped_edit_text();
    return SubmitOutcome::not_saved();
  }
  // Every caller has a base while connected; one that has none is refused as stale rather
  // than saved over whatever the owner holds.
  if (!base) return not_saved(app, link, LocalError::conflict(link.confirmed.marker));

  PendingJob<SaveOutcome> job = spawn_save_job(link.repaint, app.services.start_thread, app.model, link.client, *base);
  if (link.read_job) link.read_job->stale = true;

  auto reply = recv_job_reply(job, app.services.save_wait);
  if (!reply.ok()) return not_saved(app, link, reply.error());
  if (!reply->has_value()) {
    link.action_job = std::move(job);
    link.action_saves = true;
    link.save_state = SaveState::OutcomeUnknown;
    link.repaint.request_repaint();
    // A late answer that confirms the save makes this its undo snapshot again.
    if (app.undo_fresh) app.unsettled_undo = std::move(app.undo);
    show_confirmed_instead(app, link);
    return SubmitOutcome::pending();
  }
  // A save job answers with the saved plan only; the action slot's other answers are the
  // settings actions'.
  auto* confirmed = std::get_if<SaveConfirmed>(&**reply);
  if (!confirmed) return not_saved(app, link, LocalError::unknown_outcome("a save answered as a settings action"));
  return adopt_saved(app, link, std::move(confirmed->saved));
}

}  // namespace planner::workspace
