#include "workspace/app/kept_plan.h"

#include <utility>

#include "workspace/app/plan_retirement.h"

namespace planner::workspace {

KeptPlan keep_plan(Plan plan) { return std::make_shared<Plan>(std::move(plan)); }

Plan take_kept_plan(KeptPlan kept) {
  // The object was made as a Plan (keep_plan), not as a const one: its last holder may move it.
  if (kept.use_count() == 1) return std::move(const_cast<Plan&>(*kept));
  return *kept;
}

void retire_kept_plan(const ThreadStarter& start_thread, KeptPlan kept) {
  if (kept && kept.use_count() == 1) retire_plan(start_thread, take_kept_plan(std::move(kept)));
}

}  // namespace planner::workspace
