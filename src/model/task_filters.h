#pragma once
// The two predicates that cut every task list from the plan: view membership and text search.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "model/task.h"
#include "model/view.h"

namespace planner {

// Whether the task belongs to the view on `today` (the caller's local date). Search holds
// everything outside the trash, Archive the archived tasks outside it, Trash the trashed
// ones; the other views never hold archived or trashed tasks, and a repeat template only
// ever belongs to the view of its own project.
bool task_matches_view(const Task& task, const View& view, Date today);

// The fields a search looks in, in the order it looks: the title, the description, the
// tags, the checklist items' titles. Inline: the search's lowered texts step through every
// field of every task.
inline std::size_t search_field_count(const Task& task) { return 2 + task.tags.size() + task.checklist.size(); }
inline const std::string& search_field(const Task& task, std::size_t i) {
  if (i == 0) return task.title;
  if (i == 1) return task.description;
  if (i < 2 + task.tags.size()) return task.tags[i - 2];
  return task.checklist[i - 2 - task.tags.size()].title;
}

// Whether every word of `lowered_text` (already lower-cased with to_unicode_lower) occurs
// as a substring of the lower-cased title, description, a tag or a checklist item title.
// A text without words matches every task; a word is never found across two fields.
bool task_matches_search(const Task& task, std::string_view lowered_text);

// The same for the words of such a text, split once (split_unicode_white_space).
bool task_matches_search_words(const Task& task, const std::vector<std::string>& words);

}  // namespace planner
