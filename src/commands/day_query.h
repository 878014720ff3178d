#pragma once

#include "base/date.h"
#include "commands/day_plan.h"
#include "model/plan.h"

namespace planner {

// The day plan of `date` with task views, and the open tasks overdue on the earlier of
// `date` and `today` (the caller's local date), in list order.
DayPlan day_plan_of(const Plan& plan, Date date, Date today);

}  // namespace planner
