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
      return found == projects.end() ? 0 : found->second;
    }
    default:
      return std::nullopt;
  }
}

ViewCounts count_views(const std::vector<Task>& tasks, Date today) {
  ViewCounts counts;
  const View inbox(ViewKind::Inbox);
  const View today_view(ViewKind::Today);
  for (const Task& task : tasks) {
    if (task_matches_view(task, inbox, today)) ++counts.inbox;
    if (task_matches_view(task, today_view, today)) ++counts.today;
    // A project's view only ever holds tasks of that project.
    if (task.project && task_matches_view(task, View::project_view(*task.project), today))
      ++counts.projects[*task.project];
  }
  return counts;
}

}  // namespace planner
