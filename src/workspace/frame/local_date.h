#pragma once
// The window follows the local date across midnight.

#include "base/date.h"
#include "workspace/app/workspace_app.h"
#include "workspace/native/repaint.h"

namespace planner::workspace {

// At most this long between two looks at the date, so a changed clock is noticed.
inline constexpr auto kDateCheckLimit = std::chrono::seconds(3600);

// A new date becomes `today`; the planner's day moves with it when it was on the old today;
// the calendar's day stays where it is.
void move_to_date(WorkspaceApp& app, Date today);

// How long from `now` until the next local midnight, at most an hour; zero when that
// cannot be computed.
Clock::duration wait_until_next_midnight(const DateTime& now);

}  // namespace planner::workspace
