/*
 * Tests each task against Inbox, Today and its own project's view, adding one per match; lookups
 * then read the totals without going through the tasks again.
 */
#include "model/view_counts.h"

#include "model/task_filters.h"

namespace planner {

std::optional<std::size_t> ViewCounts::of(const View& view) const {
  switch (view.kind()) {
    case ViewKind::Inbox:
      return inbox;
    case ViewKind::Today:
      return today;
    case ViewKind::Project: {
      const auto found = projects.find(view.project());
      // A project gets its entry at its first match, so a missing one means zero, not an uncounted
      // view.
      return found == projects.end() ? 0 : found->second;
    }
    default:
      return std::nullopt;
  }
}

ViewCounts count_views(const std::vector<Task>& tasks, Date today) {
  ViewCounts counts;
  for (const Task& task : tasks) count_view_task(counts, task, today);
  return counts;
}

void count_view_task(ViewCounts& counts, const Task& task, Date today) {
  // The checks are independent: one task can count under both Today and its project.
  if (task_matches_view(task, View(ViewKind::Inbox), today)) ++counts.inbox;
  if (task_matches_view(task, View(ViewKind::Today), today)) ++counts.today;
  // A project's view only ever holds tasks of that project.
  if (task.project && task_matches_view(task, View::project_view(*task.project), today))
    ++counts.projects[*task.project];
}

}  // namespace planner
