/*
 * Tells from a plan whether a sent task reached it; a task the plan lacks counts as not stored.
 */
#include "workspace/app/unsettled_save.h"

namespace planner::workspace {

bool plan_holds(const Plan& plan, const SentTask& sent) {
  const Task* stored = plan.find_task(sent.task.id);
  if (stored == nullptr) return false;
  return sent.created ? stored->title == sent.task.title : *stored == sent.task;
}

}  // namespace planner::workspace
