#include "workspace/components/focus_sessions.h"

#include <limits>
#include <utility>
#include <variant>

#include "workspace/components/plan_edit.h"

namespace planner::workspace {

namespace {

std::uint32_t saturating_add(std::uint32_t count, std::uint32_t more) {
  const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - count;
  return count + (more < room ? more : room);
}

// Nothing unsettled on the link: no save or action in flight, and no read due or running,
// so the confirmed plan is the owner's latest that the window knows.
bool link_quiet(const WorkerLink& link) {
  return !link.action_job && link.save_state == SaveState::Idle && !link.read_job && !link.read_due;
}

// Without a link the sessions stay in the visible plan when that is a readable workspace of
// its own (screenshot mode); before the first connection they wait for it.
void settle_without_link(WorkspaceApp& app) {
  const bool local = !app.load_text && std::holds_alternative<OpenJobNone>(app.open_job);
  if (!local) return;
  for (const OwedFocusSessions& owed : app.focus_sessions.owed)
    if (Task* task = app.model.find_task(owed.task))
      task->focus_sessions = saturating_add(task->focus_sessions, owed.count);
  if (!app.focus_sessions.owed.empty()) visible_model_changed(app);
  app.focus_sessions.owed.clear();
}

void decide_unknown_outcome(WorkspaceApp& app, const Plan& confirmed) {
  FocusSessionLedger& ledger = app.focus_sessions;
  if (!ledger.in_flight || ledger.in_flight->awaiting != FocusSessionsInFlight::Awaiting::Read) return;
  const FocusSessionsInFlight sent = *std::exchange(ledger.in_flight, std::nullopt);
  const Task* task = confirmed.find_task(sent.sessions.task);
  if (!task) return;
  if (task->focus_sessions >= saturating_add(sent.count_before, sent.sessions.count)) return;
  ledger.owe(sent.sessions.task, sent.sessions.count);
}

// Submits the first owed entry whose task still exists; false when nothing was submitted
// or the submission left the link unsettled.
bool submit_next_owed(WorkspaceApp& app, WorkerLink& link) {
  FocusSessionLedger& ledger = app.focus_sessions;
  std::erase_if(ledger.owed, [&](const OwedFocusSessions& owed) { return !confirmed_plan(app).find_task(owed.task); });
  if (ledger.owed.empty()) return false;
  const OwedFocusSessions owed = ledger.owed.front();
  ledger.owed.erase(ledger.owed.begin());

  show_confirmed_plan(app);
  const std::uint32_t before = app.model.find_task(owed.task)->focus_sessions;
  // An automatic change: it takes no snapshot, and a save that has to be dropped is not announced.
  EditOptions options = based_on(link.confirmed.marker);
  options.undo = EditUndo::Keep;
  options.source = EditSource::Automatic;
  const std::optional<SubmitOutcome> submitted = apply_edit(
      app,
      [&](PlanEdit& edit) {
        edit.write().find_task(owed.task)->focus_sessions = saturating_add(before, owed.count);
        return EditResult::Changed;
      },
      options);
  switch (submitted.value_or(SubmitOutcome::saved()).kind) {
    case SubmitOutcome::Kind::Saved:
      return true;
    case SubmitOutcome::Kind::Pending:
      ledger.in_flight = FocusSessionsInFlight{owed, before, FocusSessionsInFlight::Awaiting::Answer};
      return false;
    case SubmitOutcome::Kind::Unknown:
    case SubmitOutcome::Kind::NotSaved:
    case SubmitOutcome::Kind::Refused:
      break;
  }
  if (link.save_state == SaveState::OutcomeUnknown) {
    ledger.in_flight = FocusSessionsInFlight{owed, before, FocusSessionsInFlight::Awaiting::Read};
  } else {
    ledger.owe(owed.task, owed.count);
  }
  return false;
}

}  // namespace

void count_focus_session(WorkspaceApp& app, RecordId task) {
  app.focus_sessions.owe(task, 1);
  settle_focus_sessions(app);
}

void settle_focus_sessions(WorkspaceApp& app) {
  if (app.focus_sessions.empty()) return;
  if (!app.link) {
    settle_without_link(app);
    return;
  }
  WorkerLink& link = *app.link;
  if (!link_quiet(link)) return;
  decide_unknown_outcome(app, confirmed_plan(app));
  if (app.focus_sessions.in_flight) return;
  while (submit_next_owed(app, link)) {
  }
}

void take_focus_sessions_answer(WorkspaceApp& app, bool save_confirmed, bool outcome_unknown) {
  FocusSessionLedger& ledger = app.focus_sessions;
  if (!ledger.in_flight || ledger.in_flight->awaiting != FocusSessionsInFlight::Awaiting::Answer) return;
  if (save_confirmed) {
    ledger.in_flight.reset();
  } else if (outcome_unknown) {
    ledger.in_flight->awaiting = FocusSessionsInFlight::Awaiting::Read;
  } else {
    const OwedFocusSessions owed = ledger.in_flight->sessions;
    ledger.in_flight.reset();
    ledger.owe(owed.task, owed.count);
  }
}

}  // namespace planner::workspace
