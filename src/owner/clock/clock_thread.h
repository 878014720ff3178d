#pragma once
// The owner's clock: the "local-clock" thread keeps the plan moving (occurrences of
// repeating tasks, ended events, due reminders) and the "desktop-reminders" thread
// announces reminders that come due while the owner runs.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/result.h"
#include "model/reminder.h"
#include "owner/clock/reminder_queue.h"
#include "owner/state/owner_shared.h"
#include "owner/state/owner_state.h"
#include "platform/io_error.h"
#include "platform/local_time.h"
#include "protocol/local_error.h"
#include "protocol/marker.h"

namespace planner {

// What the clock remembers between ticks; changed only by a complete tick.
struct ClockMemory {
  // Reminders saved by a tick and waiting to be announced.
  std::vector<Reminder> pending_notifications;
  Marker last_marker;
  std::optional<Date> last_date;
  std::optional<bool> last_housekeeping_allowed;
  // The reminders known to come due later, sorted; only these are announced when they do.
  std::vector<ReminderMoment> upcoming_reminders;
  // When the next tick has work to do.
  std::optional<DateTime> next_deadline;
};

// The longest sleep of the clock between ticks, and the pause after a failed tick.
inline constexpr std::chrono::seconds kClockMaxSleep{30};
inline constexpr std::chrono::seconds kClockRetryDelay{1};

// Whether the clock may change the shared plan by itself now: not while a configured
// origin still needs its first-contact check and either no problem stands or it has an
// active pair, nor (without an origin) while an unverified origin has an active pair.
bool clock_housekeeping_allowed(const OwnerState& state);

// One tick at local time `now`, under the owner lock: runs the journal recovery, creates
// the day's occurrences and completes ended events (when allowed), records due reminders,
// saves a changed plan, and returns the reminders to announce: those that came due in a
// saved tick, were known beforehand to come later, and are still listed. Errors: the
// recovery step's; Storage for a refused housekeeping record, "marker exhausted" or a
// failed write, after which sync.json, the synchronisation fields, the plan and the memory
// are as they were. Before its deadline, a tick after changes that touched nothing it looks
// at (OwnerState::changed_only_clock_neutrally_since) does nothing after the recovery.
Result<std::vector<Reminder>, LocalError> clock_tick(OwnerState& state, ClockMemory& memory, DateTime now);

// Runs `notify-send -- <product title> <text>` with every standard stream on /dev/null and
// waits for it; its outcome is ignored.
void show_desktop_notification(const std::string& text);

// Starts "desktop-reminders" and "local-clock", both detached. Errors: a thread that could
// not be started.
Status<IoError> start_notification_threads(std::shared_ptr<OwnerShared> shared);

}  // namespace planner
