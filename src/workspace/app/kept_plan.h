#pragma once
// A plan set aside unchanged: the plan as it was before an edit, which can be the confirmed
// snapshot and the undo snapshot at once. Whoever holds it shares it; nobody changes it. The
// last holder can take the plan back out without a copy.

#include <memory>

#include "model/plan.h"
#include "workspace/app/pending_job.h"

namespace planner::workspace {

using KeptPlan = std::shared_ptr<const Plan>;

// Sets `plan` aside. Every KeptPlan is made here, so that its plan is never a const object
// and take_kept_plan may move it out.
KeptPlan keep_plan(Plan plan);

// The plan of `kept` (which must hold one): moved out when `kept` was its last holder,
// else copied.
Plan take_kept_plan(KeptPlan kept);

// Lets go of `kept`: a large plan whose last holder it was is freed on a thread of its own
// (app/plan_retirement.h).
void retire_kept_plan(const ThreadStarter& start_thread, KeptPlan kept);

}  // namespace planner::workspace
