#include "workspace/planning/listed_task.h"

namespace planner::workspace {

std::vector<ListedTask> listed_tasks(const Plan& plan, std::span<const Task* const> places) {
  std::vector<ListedTask> listed;
  listed.reserve(places.size());
  for (const Task* task : places)
    listed.push_back(ListedTask{static_cast<std::size_t>(task - plan.tasks.data()), task->id});
  return listed;
}

const Task* find_listed(const Plan& plan, const ListedTask& listed) {
  if (listed.index < plan.tasks.size() && plan.tasks[listed.index].id == listed.id) return &plan.tasks[listed.index];
  return plan.find_task(listed.id);
}

}  // namespace planner::workspace
