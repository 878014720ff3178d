#pragma once

#include "base/date.h"
#include "model/day_schedule/day_schedule.h"
#include "model/plan.h"

namespace planner {

// The schedule of `date`: tasks starting that day (not templates, deferred, trashed or, apart
// from events completed on or after it, completed or archived) become fixed blocks (time
// and estimate), markers (time only), flexible tasks placed first-fit into the free time
// of the working window in the day's order (estimate only) or unestimated (neither).
// An estimate of 0 counts as none. Reads the plan only; never fails.
DaySchedule build_day_plan(const Plan& plan, Date date);

}  // namespace planner
