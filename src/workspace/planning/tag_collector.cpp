/*
 * Gathers distinct tags as views into the tasks' own strings and copies them into an ordered set
 * only when sorted() is called.
 */
#include "workspace/planning/tag_collector.h"

namespace planner::workspace {

void TagCollector::add(const Task& task) {
  if (task.trashed) return;
  for (std::size_t at = 0; at < task.tags.size(); ++at) {
    const std::string_view tag = task.tags[at];
    // After {"home", "x"}, a task with {"home", "y"} skips place 0 and hashes only "y".
    if (at < before_.size() && before_[at] == tag) continue;
    distinct_.insert(tag);
    if (at < before_.size())
      before_[at] = tag;
    else
      before_.push_back(tag);
  }
}

std::set<std::string> TagCollector::sorted() const { return std::set<std::string>(distinct_.begin(), distinct_.end()); }

}  // namespace planner::workspace
