/*
 * Looks up tasks, projects and habits by identifier with a linear scan, giving null when none
 * matches. The pointer refers into the plan's own vector, so adding or removing records there can
 * invalidate it.
 */
#include "model/plan.h"

#include <algorithm>

namespace planner {

namespace {
// The return type follows the constness of `records`, so one template serves both overloads.
template <typename T>
auto find_by_id(T& records, RecordId id) -> decltype(&records[0]) {
  auto it = std::find_if(records.begin(), records.end(), [id](const auto& r) { return r.id == id; });
  return it == records.end() ? nullptr : &*it;
}
}  // namespace

Task* Plan::find_task(RecordId id) { return find_by_id(tasks, id); }
const Task* Plan::find_task(RecordId id) const { return find_by_id(tasks, id); }
Project* Plan::find_project(RecordId id) { return find_by_id(projects, id); }
const Project* Plan::find_project(RecordId id) const { return find_by_id(projects, id); }
Habit* Plan::find_habit(RecordId id) { return find_by_id(habits, id); }
const Habit* Plan::find_habit(RecordId id) const { return find_by_id(habits, id); }

}  // namespace planner
