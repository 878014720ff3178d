#pragma once
// The searchable text of a plan's tasks, lower-cased once. Lower-casing every field of every
// task is most of what a search costs; kept while the tasks stay the same, these texts let
// each new query only look.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/task.h"

namespace planner {

class LoweredSearchTexts {
 public:
  // The title, description, tags and checklist item titles of each of `tasks`, lower-cased
  // with to_unicode_lower.
  explicit LoweredSearchTexts(const std::vector<Task>& tasks);

  // Whether every one of `words` occurs in some lower-cased field of the task at `index` of
  // the tasks this was built from, as task_matches_search finds them. The words are
  // lower-cased and hold no white space (split_unicode_white_space).
  bool matches(std::size_t index, const std::vector<std::string>& words) const;

  std::size_t size() const { return ends_.size(); }

 private:
  // Each task's fields, each one followed by a line break: a word holds no white space, so
  // it is never found across two fields.
  std::string text_;
  // Where each task's fields end in text_.
  std::vector<std::size_t> ends_;
};

// One search text over a list of tasks: looked up in the kept lowered texts when they were
// built from a list of that length, else lowered task by task as task_matches_search does.
class SearchQuery {
 public:
  SearchQuery(std::string_view text, const LoweredSearchTexts* lowered, std::size_t task_count);

  // Whether `task`, at `index` of the list, holds every word of the text.
  bool matches(std::size_t index, const Task& task) const;

 private:
  std::vector<std::string> words_;
  const LoweredSearchTexts* lowered_ = nullptr;
};

}  // namespace planner
