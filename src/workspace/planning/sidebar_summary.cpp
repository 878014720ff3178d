/*
 * Hands each task to the view counts and to a tag collector in the same loop, and takes the sorted
 * tags once the loop is done.
 */
#include "workspace/planning/sidebar_summary.h"

#include "workspace/planning/tag_collector.h"

namespace planner::workspace {

SidebarSummary summarize_for_sidebar(const std::vector<Task>& tasks, Date today) {
  SidebarSummary summary;
  summary.today = today;
  TagCollector tags;
  for (const Task& task : tasks) {
    count_view_task(summary.counts, task, today);
    tags.add(task);
  }
  summary.tags = tags.sorted();
  return summary;
}

}  // namespace planner::workspace
