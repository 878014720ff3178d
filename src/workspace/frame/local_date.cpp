/*
 * Moves the app to a new date and computes how long to wait before the next look at the date.
 */
#include "workspace/frame/local_date.h"

#include <algorithm>

namespace planner::workspace {

void move_to_date(WorkspaceApp& app, Date today) {
  if (today == app.today) return;
  // Compared before app.today is overwritten, since only the old value tells whether the planner
  // was showing today.
  if (app.planner.selected_day == app.today) app.planner.selected_day = today;
  app.today = today;
}

Clock::duration wait_until_next_midnight(const DateTime& now) {
  const std::optional<Date> tomorrow = now.date.succ();
  if (!tomorrow) return Clock::duration::zero();
  const std::int64_t nanos = DateTime{*tomorrow, TimeOfDay{}}.nanos_since(now);
  if (nanos < 0) return Clock::duration::zero();
  const auto wait = std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(nanos));
  // With 90 minutes left the wait is cut to 60; with 30 left it stays 30.
  return std::min<Clock::duration>(wait, kDateCheckLimit);
}

}  // namespace planner::workspace
