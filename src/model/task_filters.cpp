/*
 * Decides whether a task belongs to a view and whether it matches a text search. View membership
 * is settled in stages: views that deal with archived or trashed tasks first, then the exclusion
 * of such tasks, then templates, then the rules of each remaining view. Search splits the text
 * into words and requires each of them in some field, lowering fields lazily through a cache that
 * lives for one call.
 */
#include "model/task_filters.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"

namespace planner {

bool task_matches_view(const Task& task, const View& view, Date today) {
  const bool trashed = task.trashed.has_value();
  const bool archived = task.archived.has_value();
  switch (view.kind()) {
    case ViewKind::Search:
      return !trashed;
    case ViewKind::Archive:
      return archived && !trashed;
    case ViewKind::Trash:
      return trashed;
    default:
      break;
  }
  // Must follow the first switch, which needs these tasks for Search, Archive and Trash. Completed
  // tasks are not dropped here; of the cases below, Matrix alone tests for completion.
  if (archived || trashed) return false;

  const bool in_project = task.project.has_value() && *task.project == view.project();
  if (task.repeat_template) return view.kind() == ViewKind::Project && in_project;

  switch (view.kind()) {
    case ViewKind::Planner:
      return !task.deferred && task.start.has_value();
    case ViewKind::Inbox:
      // A due date does not keep a task out of the Inbox, but a start or a repeat does.
      return !task.project && !task.deferred && !task.start && task.repeat == Repeat::Never;
    case ViewKind::Today:
      // Starts before today count as well, so an open task stays in Today until it is finished,
      // moved or put away.
      return !task.deferred && task.start && *task.start <= today;
    case ViewKind::Upcoming:
      return !task.deferred && task.start && *task.start > today;
    case ViewKind::Someday:
      return task.deferred;
    case ViewKind::Project:
      return in_project;
    case ViewKind::Tag:
      return std::any_of(task.tags.begin(), task.tags.end(),
                         [&](const std::string& tag) { return to_unicode_lower(tag) == view.tag_key(); });
    case ViewKind::Calendar:
      return !task.deferred && (task.start || task.due);
    case ViewKind::Board:
    case ViewKind::Timeline:
      return !task.deferred;
    case ViewKind::Matrix:
      return !task.deferred && !task.completed;
    case ViewKind::Habits:
    case ViewKind::Timer:
    case ViewKind::Settings:
    // The first switch has already answered Search, Archive and Trash, so these three labels are
    // not reached with those kinds.
    case ViewKind::Search:
    case ViewKind::Archive:
    case ViewKind::Trash:
      return false;
  }
  return false;
}

namespace {

// The searchable fields in the order a word is looked for; each is lower-cased at most
// once per call, and only when a word gets that far.
class SearchFields {
 public:
  explicit SearchFields(const Task& task) : task_(task) {}

  bool contains(std::string_view word) {
    for (std::size_t i = 0; i < field_count(); ++i)
      if (lowered(i).find(word) != std::string::npos) return true;
    return false;
  }

 private:
  std::size_t field_count() const { return search_field_count(task_); }

  // Fills the cache in field order up to index i. The returned reference is good only until a
  // later call grows the vector, which may move its strings.
  const std::string& lowered(std::size_t i) {
    while (cache_.size() <= i) cache_.push_back(to_unicode_lower(search_field(task_, cache_.size())));
    return cache_[i];
  }

  // Held by reference, so the task must outlive this object and stay unchanged while the cache is
  // in use.
  const Task& task_;
  std::vector<std::string> cache_;
};

}  // namespace

bool task_matches_search(const Task& task, std::string_view lowered_text) {
  return task_matches_search_words(task, split_unicode_white_space(lowered_text));
}

bool task_matches_search_words(const Task& task, const std::vector<std::string>& words) {
  SearchFields fields(task);
  // An empty word list skips the loop, which is why a blank search matches every task.
  for (const std::string& word : words)
    if (!fields.contains(word)) return false;
  return true;
}

}  // namespace planner
