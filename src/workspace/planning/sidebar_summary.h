#pragma once
// What the sidebar shows of a whole plan on one day: the counts beside Inbox, Today and each
// project, and the tags, found in one pass over the tasks. A read job builds it beside the
// plan it read, off the window's thread; the first frame that needs it builds it otherwise.

#include <set>
#include <string>
#include <vector>

#include "base/date.h"
#include "model/task.h"
#include "model/view_counts.h"

namespace planner::workspace {

struct SidebarSummary {
  Date today;
  ViewCounts counts;
  std::set<std::string> tags;

  bool operator==(const SidebarSummary&) const = default;
};

// count_views and collect_sorted_tags of `tasks`, in one pass.
SidebarSummary summarize_for_sidebar(const std::vector<Task>& tasks, Date today);

}  // namespace planner::workspace
