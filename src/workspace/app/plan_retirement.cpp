#include "workspace/app/plan_retirement.h"

#include <memory>
#include <utility>

namespace planner::workspace {

void retire_plan(const ThreadStarter& start_thread, Plan plan) {
  if (plan.tasks.size() < kRetiredPlanThreadTasks) return;
  // Held by the thread's body alone, so that the last owner is that thread (or, when the
  // thread does not start, the body dropped here).
  auto retired = std::make_shared<Plan>(std::move(plan));
  (void)start_thread("plan-retire", [retired = std::move(retired)]() mutable { retired.reset(); });
}

}  // namespace planner::workspace
