/*
 * Turns a client request into a typed reply against the owner state and then into JSON.
 * dispatch_request first runs the journal recovery and then picks the handler by the payload's
 * type; successful replies carry the owner's marker. Status and review share one step that adds
 * the pair identities, and resolve and copy both check a choice against the archived pair. Execute
 * requests that arrive together take another path, dispatch_commands, which tries to apply them
 * all and store them with one write, and otherwise carries them out one at a time.
 */
#include "owner/owner_dispatch.h"

#include <utility>

#include "codecs/owner/frames.h"
#include "commands/command_undo.h"
#include "owner/sync_report.h"
#include "platform/process_info.h"
#include "records/issue_message.h"
#include "sync/journal_records.h"
#include "sync/shared_snapshot.h"
#include "sync/sync_step.h"

namespace planner {

namespace {

template <typename T>
OwnerReply<T> ok_reply(const OwnerState& state, T value) {
  return Versioned<T>{state.marker, std::move(value)};
}

LocalError conflict(const OwnerState& state) { return LocalError::conflict(state.marker); }

DispatchReply commit_submission(OwnerState& state, PlanSubmission& submission, bool reply_with_plan) {
  PLANNER_CHECK(submission.plan != nullptr, "a submitted plan is present");
  // Moves the plan out of the request, so the request cannot be carried out a second time. The
  // submitted marker has to match the state's, and a stale one comes back as a conflict.
  auto committed = state.commit_saved_plan(submission.marker, std::move(*submission.plan));
  if (!committed.ok()) {
    if (reply_with_plan) return OwnerReply<Plan>(err(std::move(committed).error()));
    return OwnerReply<Unit>(err(std::move(committed).error()));
  }
  if (reply_with_plan) return CurrentPlanReply{state.marker, &state.plan()};
  return ok_reply(state, Unit{});
}

// The status as clients see it, every archived pair's identity included, so that a script
// can name any pair from one status or review.
Result<SyncStatus, LocalError> status_with_pair_ids(OwnerState& state) {
  auto status = state.build_sync_status();
  if (!status.ok()) return status;
  auto ids = state.refresh_pair_ids(*status);
  if (!ids.ok()) return err(std::move(ids).error());
  status->copy_ids = std::move(ids).value();
  return status;
}

DispatchReply sync_status(OwnerState& state) {
  auto status = status_with_pair_ids(state);
  if (!status.ok()) return OwnerReply<SyncStatus>(err(std::move(status).error()));
  return ok_reply(state, std::move(status).value());
}

DispatchReply review(OwnerState& state, const Request::Review& request) {
  auto status = status_with_pair_ids(state);
  if (!status.ok()) return OwnerReply<SyncReview>(err(std::move(status).error()));
  std::optional<std::pair<std::string, std::uint64_t>> target = request.pair;
  if (!target && status->origin && status->conflict) target.emplace(*status->origin, *status->conflict);

  // The status is moved away here, so the target had to be taken from it first; from now on it is
  // read as review.status.
  SyncReview review{std::move(status).value(), std::nullopt};
  const SyncEngine& engine = state.sync_engine;
  if (target && engine.entries_usable) {
    const auto& [origin, index] = *target;
    auto found = engine.entries.find(origin);
    // An unknown origin or an index past the end is no error: with two copies, index 2 gives an Ok
    // review with no pair.
    if (found != engine.entries.end() && index < found->second.copies.size()) {
      const ConflictCopy& pair = found->second.copies[index];
      const SyncStatus& seen = review.status;
      std::string pair_id;
      // The active pair's identity is already in the status; for another pair the state is asked,
      // which can fail.
      if (seen.origin == origin && seen.conflict == index && seen.active_pair_id) {
        pair_id = *seen.active_pair_id;
      } else {
        auto id = state.pair_id_for(origin, index, pair);
        if (!id.ok()) return OwnerReply<SyncReview>(err(std::move(id).error()));
        pair_id = std::move(id).value();
      }
      review.pair = ReviewedPair{origin,
                                 index,
                                 std::move(pair_id),
                                 pair.remote.revision,
                                 side_plan(pair, Resolution::Local),
                                 side_plan(pair, Resolution::Server)};
    }
  }
  return ok_reply(state, std::move(review));
}

OwnerReply<Unit> resolve(OwnerState& state, const PairChoice& choice) {
  SyncEngine& engine = state.sync_engine;
  // The choice may be older than the state. The origin, the active index and then the identity
  // have to match before anything changes; a mismatch in the first two answers with a conflict
  // that carries the current marker.
  if (!engine.origin || *engine.origin != choice.origin) return err(conflict(state));
  const Entry* entry = engine.origin_entry();
  if (entry == nullptr || entry->active_conflict != choice.index) return err(conflict(state));
  auto pair = state.find_archived_pair(choice.origin, choice.index, choice.pair_id);
  PLANNER_TRY(pair);

  if (auto resolved = resolve_active_pair(engine, state, choice.index, choice.resolution); !resolved.ok()) {
    const Issue& issue = resolved.error();
    publish_sync_report(state, issue, 0);
    switch (issue.kind) {
      case IssueKind::Protocol:
        return err(conflict(state));
      case IssueKind::LocalSnapshot:
        return err(LocalError::invalid_plan(issue_message(issue)));
      default:
        return err(LocalError::storage(issue_message(issue)));
    }
  }
  const StepOutcome outcome = resolution_outcome(choice.resolution);
  // A resolution can succeed and still leave an issue in the engine, so it is reported here too.
  // An empty one clears an earlier problem from the report.
  publish_sync_report(state, engine.issue, static_cast<std::uint8_t>(outcome));
  if (!engine.issue) return ok_reply(state, Unit{});
  // The server's side is in the plan already; only its record could not be stored.
  if (outcome == StepOutcome::Adopted) return err(LocalError::unknown_outcome(issue_message(*engine.issue)));
  return err(LocalError::storage(issue_message(*engine.issue)));
}

OwnerReply<Plan> copy_side(OwnerState& state, const PairChoice& choice) {
  // Unlike resolve, this neither needs the pair to be active nor changes it, so older archived
  // pairs can be copied too.
  auto pair = state.find_archived_pair(choice.origin, choice.index, choice.pair_id);
  PLANNER_TRY(pair);
  return ok_reply(state, side_plan(**pair, choice.resolution));
}

OwnerReply<CommandResult> execute(OwnerState& state, const Request::ExecuteOn& request) {
  // The command runs on the owner's plan itself: a refused command changes nothing, and a
  // change that cannot be stored is taken back.
  const CommandUndo undo(request.command, state.plan());
  auto result = request.command.execute(state.plan_, request.today);
  if (!result.ok()) {
    undo.restore(state.plan_);
    return err(LocalError::command(result.error()));
  }
  const Marker before = state.marker;
  // Asked while the plan still holds the change; a failed commit calls the undo and would leave
  // nothing to judge.
  const bool clock_neutral = undo.clock_neutral(state.plan());
  auto marker = state.commit_plan_edit(undo.changed(state.plan()), [&](Plan& plan) { undo.restore(plan); });
  // The marker, not the result, tells whether the change was stored: with an unflushed directory
  // the commit reports an error although the marker has moved. The note is therefore made before
  // that error is returned.
  if (clock_neutral && state.marker != before) state.note_clock_neutral_change(before);
  PLANNER_TRY(marker);
  return Versioned<CommandResult>{*marker, std::move(result).value()};
}

OwnerReply<QueryResult> query(OwnerState& state, const Request::QueryOn& request) {
  auto result = request.query.execute(state.plan(), request.today);
  if (!result.ok()) return err(LocalError::command(result.error()));
  return ok_reply(state, std::move(result).value());
}

// The recovery step's refusal, in the reply type of the request it stopped.
DispatchReply refusal(Request::Kind kind, LocalError error) {
  using Kind = Request::Kind;
  // The error travels in the type the request is answered with. Desktop, SaveSnapshot and Snapshot
  // refuse as a Plan, though they succeed with a CurrentPlanReply.
  switch (kind) {
    case Kind::Info:
      return OwnerReply<std::uint32_t>(err(std::move(error)));
    case Kind::Wait:
      return OwnerReply<std::uint64_t>(err(std::move(error)));
    case Kind::Desktop:
    case Kind::SaveSnapshot:
    case Kind::Copy:
    case Kind::Snapshot:
      return OwnerReply<Plan>(err(std::move(error)));
    case Kind::SyncStatus:
      return OwnerReply<SyncStatus>(err(std::move(error)));
    case Kind::Review:
      return OwnerReply<SyncReview>(err(std::move(error)));
    case Kind::Query:
      return OwnerReply<QueryResult>(err(std::move(error)));
    case Kind::Execute:
      return OwnerReply<CommandResult>(err(std::move(error)));
    case Kind::SyncNow:
    case Kind::Resolve:
    case Kind::Replace:
      break;
  }
  return OwnerReply<Unit>(err(std::move(error)));
}

// Joins several lambdas into one visitor, where overload resolution picks the lambda for the held
// type. A type without a matching lambda does not compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

DispatchReply dispatch_request(OwnerState& state, Request& request) {
  // This runs ahead of every kind of request, reads included, so a recovery that cannot finish
  // stops even a status or a query.
  if (auto recovered = state.recover_workspace_journal(); !recovered.ok())
    return refusal(request.kind(), std::move(recovered).error());
  return std::visit(Overloaded{
                        [&](Request::Info&) -> DispatchReply { return ok_reply(state, posix::current_process_id()); },
                        [&](Request::Desktop&) -> DispatchReply {
                          return CurrentPlanReply{state.marker, &state.plan()};
                        },
                        [&](Request::Snapshot&) -> DispatchReply {
                          return CurrentPlanReply{state.marker, &state.plan()};
                        },
                        // The waiting itself happened before, in the request thread.
                        [&](Request::Wait&) -> DispatchReply { return ok_reply(state, state.sync_generation); },
                        [&](Request::SaveSnapshot& save) { return commit_submission(state, save.submission, true); },
                        [&](Request::Replace& replace) { return commit_submission(state, replace.submission, false); },
                        [&](Request::SyncStatus&) { return sync_status(state); },
                        [&](Request::Review& payload) { return review(state, payload); },
                        [&](Request::SyncNow&) -> DispatchReply {
                          // Due at once; the failure count and its back-off stay as they are.
                          state.sync_engine.retry_at = SyncClock{0};
                          return ok_reply(state, Unit{});
                        },
                        [&](Request::Resolve& payload) -> DispatchReply { return resolve(state, payload.choice); },
                        [&](Request::Copy& payload) -> DispatchReply { return copy_side(state, payload.choice); },
                        [&](Request::QueryOn& payload) -> DispatchReply { return query(state, payload); },
                        [&](Request::ExecuteOn& payload) -> DispatchReply { return execute(state, payload); },
                    },
                    request.payload);
}

Result<std::string, IoError> encode_dispatch_reply(const DispatchReply& reply, std::string buffer) {
  EncodedFrame encoded =
      std::visit(Overloaded{
                     [&](const CurrentPlanReply& current) {
                       return encode_plan_ref_reply(current.marker, *current.plan, std::move(buffer));
                     },
                     [](const auto& typed) { return encode_reply(typed); },
                 },
                 reply);
  if (!encoded.ok()) return err(IoError(IoErrorKind::Other, std::string(message(encoded.error()))));
  return std::move(encoded).value();
}

Result<std::string, IoError> dispatch_owner_request(OwnerState& state, Request& request, std::string buffer) {
  return encode_dispatch_reply(dispatch_request(state, request), std::move(buffer));
}

namespace {

// One command carried out in the plan and waiting for the write that stores it.
struct HeldEdit {
  QueuedCommand* queued;
  CommandUndo undo;
  CommandResult result;
};

// The commands carried out one after another in the plan, then stored by one write; false,
// with the plan as before and no reply set, when that write left the old file in place.
bool commit_together(OwnerState& state, const std::vector<QueuedCommand*>& commands) {
  const Marker before = state.marker;
  std::vector<HeldEdit> held;
  bool changed = false;
  bool clock_neutral = true;
  for (QueuedCommand* queued : commands) {
    const auto& request = std::get<Request::ExecuteOn>(queued->request->payload);
    // Each undo is made on the plan as the commands before it left it, which fixes the order in
    // which they must be restored.
    CommandUndo undo(request.command, state.plan());
    auto result = request.command.execute(state.plan_, request.today);
    if (!result.ok()) {
      undo.restore(state.plan_);
      // A refusal needs no write and takes no marker, so its reply is ready now and the later
      // commands go on.
      queued->reply = encode_dispatch_reply(OwnerReply<CommandResult>(err(LocalError::command(result.error()))));
      continue;
    }
    changed = changed || undo.changed(state.plan());
    // Judged right after its own command, before the next one alters the plan. One command that is
    // not neutral makes the whole group not neutral.
    clock_neutral = clock_neutral && undo.clock_neutral(state.plan());
    held.push_back(HeldEdit{queued, std::move(undo), std::move(result).value()});
  }
  // All were refused: each has its reply and there is nothing to store.
  if (held.empty()) return true;
  bool taken_back = false;
  Status<LocalError> written = state.commit_plan_edits(held.size(), changed, [&](Plan& plan) {
    // Last edit first. If command 1 creates a task and command 4 completes it, the completion has
    // to be undone while the task is still there.
    for (auto edit = held.rbegin(); edit != held.rend(); ++edit) edit->undo.restore(plan);
    taken_back = true;
  });
  if (taken_back) {
    // Refusals are cleared as well: they were judged on a plan with the earlier commands in it,
    // and carried out alone a command may fare differently.
    for (QueuedCommand* queued : commands) queued->reply.reset();
    return false;
  }
  if (clock_neutral) state.note_clock_neutral_change(before);
  Marker marker = before;
  for (HeldEdit& edit : held) {
    // Markers are counted per stored command. From sequence 0 with the third of five refused, the
    // replies carry 1, 2, 3 and 4, as they would one by one.
    ++marker.sequence;
    // The undo callback did not run, so the changes stand even though the write reports an error.
    if (!written.ok()) {
      edit.queued->reply = encode_dispatch_reply(OwnerReply<CommandResult>(err(written.error())));
      continue;
    }
    edit.queued->reply =
        encode_dispatch_reply(OwnerReply<CommandResult>(Versioned<CommandResult>{marker, std::move(edit.result)}));
  }
  return true;
}

}  // namespace

void dispatch_commands(OwnerState& state, const std::vector<QueuedCommand*>& commands) {
  // A single command gains nothing from grouping. When a group is not stored together, control
  // falls to the loop, which takes each request through dispatch_request and so through its
  // recovery step.
  if (commands.size() > 1 && state.can_commit_edits_together(commands.size()) && commit_together(state, commands))
    return;
  for (QueuedCommand* queued : commands) queued->reply = dispatch_owner_request(state, *queued->request);
}

}  // namespace planner
