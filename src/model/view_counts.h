#pragma once
// The task counts the navigation shows beside Inbox, Today and each project, found in one
// pass over the tasks: a plan with a thousand projects is read once, not once per project.

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/date.h"
#include "model/record_id.h"
#include "model/task.h"
#include "model/view.h"

namespace planner {

struct ViewCounts {
  std::size_t inbox = 0;
  std::size_t today = 0;
  // By project identifier; a project without tasks in its view is absent.
  std::unordered_map<RecordId, std::size_t> projects;

  // The number of tasks in `view` for Inbox, Today and any project; absent for the views
  // that are not counted here.
  std::optional<std::size_t> of(const View& view) const;

  bool operator==(const ViewCounts&) const = default;
};

// How many tasks belong (task_matches_view) to Inbox, Today and each project's view on
// `today`.
ViewCounts count_views(const std::vector<Task>& tasks, Date today);

// Adds one task to `counts`, as count_views does for each: for a pass over the tasks that
// gathers more than the counts.
void count_view_task(ViewCounts& counts, const Task& task, Date today);

}  // namespace planner
