#pragma once
// The distinct tags of tasks outside the trash, gathered one task at a time.

#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/task.h"

namespace planner::workspace {

class TagCollector {
 public:
  // Takes the tags of `task` unless it is in the trash. The tags are held as views: the
  // task must outlive the collector.
  void add(const Task& task);

  // The tags taken, in tag order (byte-wise over UTF-8). Case matters: "Work" and "work"
  // are two tags.
  std::set<std::string> sorted() const;

 private:
  // Hashed first: a plan has few distinct tags among many tasks, and each is copied and
  // ordered once.
  std::unordered_set<std::string_view> distinct_;
  // The tags of the last task taken, by place. A task mostly has the tag the one before had
  // at the same place, which is compared before anything is hashed; each is in distinct_.
  std::vector<std::string_view> before_;
};

}  // namespace planner::workspace
