#include "owner/clock/clock_thread.h"

#include <algorithm>
#include <utility>

#include "base/check.h"
#include "model/language.h"
#include "platform/local_time.h"
#include "platform/process_spawn.h"
#include "platform/thread_start.h"
#include "records/issue_message.h"
#include "sync/journal_records.h"
#include "sync/shared_snapshot.h"

namespace planner {

namespace {

bool origin_unverified(const OwnerState& state) {
  const auto& origin = state.sync_engine.origin;
  return origin && state.origin_needs_verification(*origin);
}

std::optional<DateTime> next_deadline(const Plan& plan, const ClockMemory& memory, DateTime now, bool allowed) {
  std::optional<Date> tomorrow = now.date.succ();
  std::optional<DateTime> earliest;
  auto consider = [&](const DateTime& moment) {
    if (!earliest || moment < *earliest) earliest = moment;
  };
  if (tomorrow) consider(DateTime{*tomorrow, TimeOfDay()});
  for (const ReminderMoment& upcoming : memory.upcoming_reminders) consider(upcoming.second);
  if (allowed) {
    if (const std::optional<DateTime> end = plan.next_timed_event_end(now)) consider(*end);
  }
  return earliest;
}

bool still_listed(const Plan& plan, const Reminder& reminder) {
  return std::any_of(plan.reminders.begin(), plan.reminders.end(), [&](const Reminder& listed) {
    return listed.task_id == reminder.task_id && listed.at == reminder.at;
  });
}

// Puts sync.json and the engine back to the records they held before a housekeeping
// record whose plan change was never saved. When even that write fails, the engine keeps
// agreeing with sync.json, whose record then names a change the plan does not hold; the
// next housekeeping record over the same plan replaces it.
void undo_housekeeping(OwnerState& state, SyncJournal before) {
  if (state.sync_engine.entries == before) return;
  if (state.persist_sync_entries(before).ok()) state.sync_engine.entries = std::move(before);
}

std::chrono::nanoseconds delay_until(const std::optional<DateTime>& deadline) {
  if (!deadline) return kClockMaxSleep;
  const std::int64_t left = deadline->nanos_since(local_now());
  if (left <= 0) return std::chrono::nanoseconds(0);
  return std::min<std::chrono::nanoseconds>(std::chrono::nanoseconds(left), kClockMaxSleep);
}

void local_clock_thread(std::shared_ptr<ReminderQueue> queue, std::shared_ptr<OwnerShared> shared) {
  ClockMemory memory;
  shared->with_state_lock([&](OwnerState& state, std::unique_lock<std::mutex>& lock) {
    for (;;) {
      end_owner_if_profile_gone(state);
      const Marker marker_before = state.marker;
      const std::uint64_t generation_before = state.sync_generation;
      auto announced = clock_tick(state, memory, local_now());
      std::chrono::nanoseconds delay = kClockRetryDelay;
      if (announced.ok()) {
        for (Reminder& reminder : *announced) queue->send(std::move(reminder));
        delay = delay_until(memory.next_deadline);
      }
      if (state.marker != marker_before || state.sync_generation != generation_before)
        shared->state_changed.notify_all();
      shared->state_changed.wait_for(lock, delay);
    }
  });
}

void reminders_thread(std::shared_ptr<ReminderQueue> queue) {
  while (std::optional<Reminder> reminder = queue->receive()) show_desktop_notification(reminder->title);
}

}  // namespace

bool clock_housekeeping_allowed(const OwnerState& state) {
  const SyncEngine& engine = state.sync_engine;
  if (engine.origin) {
    if (!state.origin_needs_verification(*engine.origin)) return true;
    const Entry* entry = engine.origin_entry();
    const bool active_pair = entry != nullptr && entry->active_conflict.has_value();
    return engine.issue.has_value() && !active_pair;
  }
  if (!engine.entries_usable) return true;
  return std::none_of(engine.entries.begin(), engine.entries.end(), [&](const auto& record) {
    return record.second.active_conflict && state.origin_needs_verification(record.first);
  });
}

Result<std::vector<Reminder>, LocalError> clock_tick(OwnerState& state, ClockMemory& memory, DateTime now) {
  PLANNER_TRY(state.recover_workspace_journal());
  const Date today = now.date;
  const bool allowed = clock_housekeeping_allowed(state);

  // Changes that touched nothing the clock looks at leave what it found as it was.
  const bool plan_seen =
      state.marker == memory.last_marker || state.changed_only_clock_neutrally_since(memory.last_marker);
  const bool same_state = memory.last_housekeeping_allowed == allowed && plan_seen && memory.last_date == today;
  if (same_state && (!memory.next_deadline || now < *memory.next_deadline)) return std::vector<Reminder>{};
  // A light tick (same state, deadline reached) does not look for new occurrences.
  const bool full = !same_state;

  // The plan is copied only when the tick will change it: the tick after every change
  // mostly finds nothing to do, and a copy of a large plan costs more than the looking.
  const Plan& current = state.plan();
  const bool may_change = (full && allowed && current.occurrences_pending(today)) ||
                          (allowed && current.has_ended_events(now)) || current.has_due_reminders(now);
  std::optional<Plan> copy;
  if (may_change) copy.emplace(current);
  bool housekeeping = false;
  bool reminded = false;
  if (copy) {
    Plan& changed = *copy;
    if (full && allowed) {
      auto created = changed.refresh_occurrences(today);
      housekeeping = created.ok() && *created;
    }
    if (allowed && changed.complete_ended_events(now)) housekeeping = true;
    reminded = changed.collect_due_reminders(now);
  }

  if (housekeeping || reminded) {
    Plan& changed = *copy;
    std::optional<SyncJournal> entries_before;
    bool stored_legacy = false;
    if (housekeeping) {
      entries_before = state.sync_engine.entries;
      if (auto recorded = record_housekeeping(state.sync_engine, state, state.plan(), changed); !recorded.ok())
        return err(LocalError::storage(issue_message(recorded.error())));
      SyncFields& fields = state.sync_fields;
      const bool unverified = origin_unverified(state) || !state.sync_engine.origin;
      if (!fields.atomic_sync_since_creation && !fields.legacy_before_clock && unverified) {
        fields.legacy_before_clock = snapshot_of_plan(state.plan());
        stored_legacy = true;
      }
    }

    std::vector<Reminder> announce;
    const std::size_t listed_before = state.plan().reminders.size();
    for (std::size_t i = listed_before; i < changed.reminders.size(); ++i) {
      const Reminder& added = changed.reminders[i];
      const std::vector<ReminderMoment>& upcoming = memory.upcoming_reminders;
      if (std::binary_search(upcoming.begin(), upcoming.end(), ReminderMoment{added.task_id, added.at}))
        announce.push_back(added);
    }

    const Marker marker_before = state.marker;
    Status<LocalError> written = state.commit_clock_plan(std::move(changed));
    const bool committed = state.marker != marker_before;
    if (!written.ok() && !committed) {
      if (stored_legacy) state.sync_fields.legacy_before_clock.reset();
      if (entries_before) undo_housekeeping(state, std::move(*entries_before));
      return err(std::move(written).error());
    }
    // From here the change is on disk, also when only the directory could not be flushed
    // after the new file replaced the old one: its records stay and its reminders are
    // announced.
    for (Reminder& reminder : announce) memory.pending_notifications.push_back(std::move(reminder));
    // The tick still fails, with the memory left as it was: the retry a second later is a
    // full tick (the marker moved), which completes the memory and hands on the reminders.
    if (!written.ok()) return err(LocalError::storage(written.error().text()));
  }

  memory.last_marker = state.marker;
  memory.last_date = today;
  memory.last_housekeeping_allowed = allowed;
  memory.upcoming_reminders = state.plan().future_reminder_moments(now);
  memory.next_deadline = next_deadline(state.plan(), memory, now, allowed);

  std::vector<Reminder> due;
  for (Reminder& reminder : std::exchange(memory.pending_notifications, {})) {
    if (still_listed(state.plan(), reminder)) due.push_back(std::move(reminder));
  }
  return due;
}

void show_desktop_notification(const std::string& text) {
  // An argument vector, never a shell: a title is only ever data.
  (void)posix::run_quietly_and_wait("notify-send", {"--", app_title(), text});
}

Status<IoError> start_notification_threads(std::shared_ptr<OwnerShared> shared) {
  auto queue = std::make_shared<ReminderQueue>();
  if (auto started = start_named_thread("desktop-reminders", [queue] { reminders_thread(queue); }); !started)
    return started;
  return start_named_thread("local-clock", [queue, shared = std::move(shared)] {
    local_clock_thread(queue, shared);
    queue->close();
  });
}

}  // namespace planner
